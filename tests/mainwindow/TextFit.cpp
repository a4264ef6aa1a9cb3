/*
 * Reports layout faults of a shown window as readable lines, one per fault, so that a test can
 * expect an empty list and print what is wrong otherwise. ClippedTexts goes through all
 * descendants and compares the room each one has with what Needed and NeededHeight work out from
 * its font, or with the size hint for composite controls. OverlappingControls compares the
 * rectangles of the direct children in pairs. Both skip what Shown rejects, so a window that has
 * not been shown yet gives an empty list, whatever its layout.
 */
#include "mainwindow/TextFit.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace kalvo::test {
namespace {

std::string Name(QWidget* w) {
  return w->metaObject()->className() + std::string(" ") + w->objectName().toStdString() + " \"" +
         (qobject_cast<QAbstractButton*>(w)   ? qobject_cast<QAbstractButton*>(w)->text()
          : qobject_cast<QLabel*>(w)          ? qobject_cast<QLabel*>(w)->text()
          : qobject_cast<QGroupBox*>(w)       ? qobject_cast<QGroupBox*>(w)->title()
                                              : QString())
             .toStdString() +
         "\"";
}

// A control on a hidden page fails this test, and so does every control while the window itself is
// hidden.
bool Shown(QWidget* w, QWidget* window) { return w->isVisibleTo(window) && w->isVisible(); }

// The '&' of a keyboard shortcut is not drawn and must not count. Text of several lines is as wide
// as its widest line.
int TextWidth(QWidget* w, QString text) {
  text.remove('&');
  int widest = 0;
  for (const QString& line : text.split('\n')) widest = std::max(widest, w->fontMetrics().horizontalAdvance(line));
  return widest;
}

// The room a control's text needs, by kind; 0 when it has no text to fit.
int Needed(QWidget* w) {
  if (auto* l = qobject_cast<QLabel*>(w)) {
    // A wrapping label has no fixed width to ask for; NeededHeight checks it instead.
    if (l->wordWrap() || l->text().isEmpty() || !l->pixmap().isNull()) return 0;
    return TextWidth(w, l->text()) + 2 * l->margin() + 2 * l->frameWidth();
  }
  // Here the size hint is taken because it includes the box or circle beside the text.
  if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
    auto* b = static_cast<QAbstractButton*>(w);
    return b->text().isEmpty() ? 0 : b->sizeHint().width();
  }
  if (auto* b = qobject_cast<QPushButton*>(w)) {
    if (b->text().isEmpty()) return 0;
    const QStyle* s = b->style();
    return TextWidth(w, b->text()) + 2 * s->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) +
           2 * s->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b) - 4;
  }
  if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title().isEmpty() ? 0 : TextWidth(w, g->title()) + 12;
  return 0;
}

// The height a label's text needs, its lines as it breaks them; 0 for other controls.
int NeededHeight(QWidget* w) {
  auto* l = qobject_cast<QLabel*>(w);
  if (!l || l->text().isEmpty() || !l->pixmap().isNull()) return 0;
  const QFontMetrics fm = l->fontMetrics();
  const int room = l->contentsRect().width() - 2 * l->margin();
  // The rectangle is far taller than needed so that only the width limits the wrapping.
  if (l->wordWrap())
    return fm.boundingRect(QRect(0, 0, room, 100000), Qt::TextWordWrap, l->text()).height() + 2 * l->margin();
  const int lines = int(l->text().count('\n')) + 1;
  // The last line needs no spacing below it: three lines with spacing 16 and height 14 need 2 * 16
  // + 14 = 46.
  return (lines - 1) * fm.lineSpacing() + fm.height() + 2 * l->margin();
}

}  // namespace

std::vector<std::string> ClippedTexts(QWidget* window) {
  std::vector<std::string> out;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!Shown(w, window)) continue;
    if (qobject_cast<QCalendarWidget*>(w) || qobject_cast<QComboBox*>(w)) {
      // A combo box is held to its height only: a hint width of 0 can never exceed the real one.
      QSize hint = qobject_cast<QComboBox*>(w) ? QSize(0, w->sizeHint().height()) : w->sizeHint();
      if (w->width() < hint.width() || w->height() < hint.height())
        out.push_back(Name(w) + " is " + std::to_string(w->width()) + "x" + std::to_string(w->height()) +
                      ", asks for " + std::to_string(hint.width()) + "x" + std::to_string(hint.height()));
      continue;
    }
    const int needed = Needed(w);
    if (needed > w->width())
      out.push_back(Name(w) + " needs " + std::to_string(needed) + " of " + std::to_string(w->width()));
    const int high = NeededHeight(w);
    // The contents rectangle already leaves out the frame, so NeededHeight adds none, whereas
    // Needed adds it to compare with the full width.
    if (auto* l = qobject_cast<QLabel*>(w); l && high > l->contentsRect().height())
      out.push_back(Name(w) + " needs " + std::to_string(high) + " of " +
                    std::to_string(l->contentsRect().height()) + " in height");
  }
  return out;
}

std::vector<std::string> OverlappingControls(QWidget* window) {
  std::vector<QWidget*> shown;
  // Direct children share one coordinate system, so their geometries can be compared as they are.
  // Group boxes are left out because they surround their sibling controls.
  for (QWidget* w : window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (Shown(w, window) && !qobject_cast<QGroupBox*>(w)) shown.push_back(w);
  std::vector<std::string> out;
  for (size_t i = 0; i < shown.size(); ++i)
    for (size_t j = i + 1; j < shown.size(); ++j)
      if (shown[i]->geometry().intersects(shown[j]->geometry()))
        out.push_back(Name(shown[i]) + " overlaps " + Name(shown[j]));
  return out;
}

}  // namespace kalvo::test
