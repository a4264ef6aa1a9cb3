/*
 * Chooses, places and paints a help tip over its dialog. AddControlInfo stores the texts by
 * control id. CheckMouseOver, fed with mouse positions in dialog coordinates, or ShowTipFor then
 * picks an entry and hands it to ShowTip, which sizes the widget with PlaceTip and keeps the entry
 * in m_shown for paintEvent. Until SetParentDialog has supplied a dialog, no control can be found
 * and no tip shows. Controls are looked up by object name, which is the id as decimal text.
 */
#include "app/ui/frame/CMFECToolTip.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "app/ui/controls/MainDialogIds.h"
#include "core/Vocabulary.h"
#include "core/ui/Colors.h"
#include "platform/Cp1252.h"

namespace kalvo {
namespace {

QFont TipFont(int height, bool bold) {
  QFont f("Courier New");
  f.setPixelSize(height);
  f.setBold(bold);
  return f;
}

// The widest line in pixels at that font height; a line starting with "!" is bold.
int WidestLine(const std::vector<std::string>& lines, int height) {
  int widest = 0;
  for (const auto& line : lines) {
    QFontMetrics fm(TipFont(height, !line.empty() && line[0] == '!'));
    widest = std::max(widest, fm.horizontalAdvance(QString::fromStdString(line)));
  }
  return widest;
}

}  // namespace

// Four lines of 40 characters give 4 * 13 + 12 = 64 pixels of height and 10 + 300 = 310 of width
// before the real text is measured.
TipPlacement PlaceTip(const QRect& D, const QRect& C, int n, int m,
                      const std::vector<std::string>& measuredLines) {
  TipPlacement t;
  int height = n * (t.fontHeight - 1) + 12;
  int width = int(10 + 7.5 * m);
  int h = std::min(C.height(), 20);
  int top = C.top() + h / 2 + 10;
  if (top + height > D.bottom()) {
    // Only a tip taller than the whole dialog gets the smaller font; one that merely runs past the
    // bottom edge is moved up.
    if (D.height() < height) {
      t.fontHeight = 12;
      height = n * 11 + 12;
      width = 7 * m + 10;
    }
    top = D.bottom() - 1 - height;
  }
  // The text starts 8 pixels in and keeps as much room on the right.
  if (!measuredLines.empty()) width = std::max(width, WidestLine(measuredLines, t.fontHeight) + 16);
  int centre = C.left() + C.width() / 2;
  int left = centre;
  if (left + width > D.right()) {
    // Opens to the left of the control's centre when the right side is too narrow. If neither side
    // has room, the tip starts at the dialog's left edge and may run out on the right.
    left = centre - width > D.left() ? centre - width : D.left() + 1;
  }
  t.rect = QRect(left, top, width, height);
  return t;
}

namespace {

// A tip is drawn onto the window: when another window (a dialog) takes over, no mouse move
// comes to take it away, so it goes when the window stops being the active one.
class TipWindowWatch : public QObject {
 public:
  // The tip owns the watch, so the filter goes when the tip does.
  TipWindowWatch(CMFECToolTip* tip, QWidget* window) : QObject(tip), m_tip(tip) {
    window->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* event) override {
    const auto type = event->type();
    if (type == QEvent::WindowDeactivate || type == QEvent::Hide) m_tip->HideTip();
    return false;
  }

 private:
  CMFECToolTip* m_tip;
};

}  // namespace

CMFECToolTip::CMFECToolTip(QWidget* parent) : QWidget(parent) {
  // Mouse moves pass through to what lies beneath, so a tip does not block the moves that decide
  // whether it stays.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  hide();
}

void CMFECToolTip::SetParentDialog(QWidget* dialog) {
  m_dialog = dialog;
  setParent(dialog);
  hide();
  if (dialog) new TipWindowWatch(this, dialog->window());
}

int CMFECToolTip::AddControlInfo(int controlId, const std::vector<std::string>& lines,
                                 unsigned background, unsigned text) {
  m_infos.push_back({controlId, lines, text, background});
  return 1;
}

// Also records the hit in m_current, or 0 on a miss. The pointer leads into m_infos, so it holds
// only until the next AddControlInfo.
const ToolTipInfo* CMFECToolTip::FindControlInfo(int controlId) {
  for (const auto& i : m_infos) {
    if (i.controlId == controlId) {
      m_current = controlId;
      return &i;
    }
  }
  m_current = 0;
  return nullptr;
}

QWidget* CMFECToolTip::Control(int id) const {
  return m_dialog ? m_dialog->findChild<QWidget*>(QString::number(id)) : nullptr;
}

void CMFECToolTip::ShowTip(const ToolTipInfo& info) {
  if (info.lines.empty() || !m_dialog) return;
  QWidget* c = Control(info.controlId);
  if (!c) return;
  int longest = 0;
  for (const auto& l : info.lines) longest = std::max(longest, int(Cp1252Length(l)));
  QRect cr(c->mapTo(m_dialog, QPoint(0, 0)), c->size());
  TipPlacement p = PlaceTip(m_dialog->rect(), cr, int(info.lines.size()), longest, info.lines);
  m_fontHeight = p.fontHeight;
  m_shown = &info;
  setGeometry(p.rect);
  raise();
  show();
  update();
}

void CMFECToolTip::ShowTipFor(int controlId) {
  if (const ToolTipInfo* i = FindControlInfo(controlId)) ShowTip(*i);
}

void CMFECToolTip::HideTip(int) {
  if (isVisible()) hide();
  m_shown = nullptr;
}

// The first stored control under the point wins, so where controls overlap the order of the
// AddControlInfo calls decides.
void CMFECToolTip::CheckMouseOver(const QPoint& point, int documentType) {
  for (const auto& info : m_infos) {
    QWidget* c = Control(info.controlId);
    if (!c || !c->isVisible()) continue;
    if (info.controlId == idc::Subject && documentType != kEmail) continue;
    QRect r(c->mapTo(m_dialog, QPoint(0, 0)), c->size());
    r.setHeight(std::min(r.height(), 20));
    if (!r.contains(point)) continue;
    // Both conditions count: HideTip leaves m_current alone, so a tip hidden by a window change
    // can return on the next move over the same control.
    if (m_current == info.controlId && isVisible()) return;
    HideTip();
    m_current = info.controlId;
    ShowTip(info);
    return;
  }
  HideTip();
  m_current = 0;
}

void CMFECToolTip::paintEvent(QPaintEvent*) {
  if (!m_shown) return;
  QPainter p(this);
  p.fillRect(rect(), FromColorRef(m_shown->backgroundColour));
  p.setPen(QColor(128, 128, 128));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
  p.setPen(FromColorRef(m_shown->textColour));
  int y = 5;
  for (const auto& line : m_shown->lines) {
    p.setFont(TipFont(m_fontHeight, !line.empty() && line[0] == '!'));
    p.drawText(QRect(8, y, width() - 8, m_fontHeight), Qt::AlignLeft | Qt::AlignTop,
               QString::fromStdString(line));
    // The same step of fontHeight - 1 that PlaceTip reckons with; the two must change together or
    // the lines no longer fit the box.
    y += m_fontHeight - 1;
  }
}

}  // namespace kalvo
