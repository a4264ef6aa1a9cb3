#include "core/ui/ScreenOrder.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTextEdit>
#include <algorithm>
#include <map>
#include <vector>

namespace kalvo {
namespace {

// Outside in: a widget's own layout can place its children only once its parent's has sized it
// (a hidden widget gets no resize event that would do it).
void ActivateLayouts(QWidget* w) {
  if (w->layout()) w->layout()->activate();
  for (QWidget* child : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) ActivateLayouts(child);
}

// The page a control lies on: the child of the nearest stacked widget above it, or the dialog.
QWidget* PageOf(QWidget* w, QWidget* dialog) {
  for (QWidget* p = w; p && p != dialog; p = p->parentWidget())
    if (p->parentWidget() && qobject_cast<QStackedWidget*>(p->parentWidget())) return p;
  return dialog;
}

// A field a label can name: it takes text or a choice and shows no caption of its own.
bool IsField(const QWidget* w) {
  return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QTextEdit*>(w) ||
         qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractItemView*>(w);
}

struct Placed {
  QWidget* widget;
  QRect rect;  // in the page's coordinates
};

// Reading order: rows by their top, a control joining the row whose first control its middle
// lies beside; within a row left to right.
void SortForReading(std::vector<Placed>& controls) {
  std::stable_sort(controls.begin(), controls.end(), [](const Placed& a, const Placed& b) {
    return a.rect.top() < b.rect.top();
  });
  std::vector<std::vector<Placed>> rows;
  int rowBottom = 0;
  for (const Placed& c : controls) {
    if (rows.empty() || c.rect.center().y() > rowBottom) {
      rows.push_back({});
      rowBottom = c.rect.bottom();
    }
    rowBottom = std::max(rowBottom, c.rect.bottom());
    rows.back().push_back(c);
  }
  controls.clear();
  for (auto& row : rows) {
    std::stable_sort(row.begin(), row.end(), [](const Placed& a, const Placed& b) {
      return a.rect.left() < b.rect.left();
    });
    controls.insert(controls.end(), row.begin(), row.end());
  }
}

// The field a label stands before on its line, else the one right under it.
QWidget* FieldOf(const Placed& label, const std::vector<Placed>& fields) {
  const QRect l = label.rect;
  const int reach = std::max(l.height() * 3, 40);
  QWidget* best = nullptr;
  int bestGap = reach;
  for (const Placed& f : fields) {
    const QRect r = f.rect;
    const bool sameLine = r.top() <= l.center().y() && l.center().y() <= r.bottom();
    const int gap = r.left() - l.right();
    if (sameLine && gap >= -2 && gap < bestGap) {
      best = f.widget;
      bestGap = gap;
    }
  }
  if (best) return best;
  bestGap = l.height() + 4;
  for (const Placed& f : fields) {
    const int gap = f.rect.top() - l.bottom();
    if (std::abs(f.rect.left() - l.left()) <= 4 && gap >= -2 && gap < bestGap) {
      best = f.widget;
      bestGap = gap;
    }
  }
  return best;
}

}  // namespace

namespace {

struct Pages {
  // groups: titled frames drawn around controls that are not their children.
  std::map<QWidget*, std::vector<Placed>> chain, fields, labels, groups;
};

// A page's controls in reading order; a stacked widget stands for its pages, one after the other.
void AppendChain(QWidget* page, Pages& pages, std::vector<QWidget*>& out) {
  SortForReading(pages.chain[page]);
  for (const Placed& c : pages.chain[page]) {
    if (auto* stack = qobject_cast<QStackedWidget*>(c.widget)) {
      for (int i = 0; i < stack->count(); ++i) AppendChain(stack->widget(i), pages, out);
      if (!(stack->focusPolicy() & Qt::TabFocus)) continue;
    }
    out.push_back(c.widget);
  }
}

bool InsideField(QWidget* w, QWidget* page) {
  for (QWidget* p = w->parentWidget(); p && p != page; p = p->parentWidget())
    if (IsField(p) || qobject_cast<QCalendarWidget*>(p)) return true;
  return false;
}

bool ClosesTheDialog(const QWidget* w) {
  return w->objectName() == QLatin1String("1") || w->objectName() == QLatin1String("2");
}

Pages Collect(QWidget* dialog) {
  ActivateLayouts(dialog);
  Pages pages;
  for (QWidget* w : dialog->findChildren<QWidget*>()) {
    QWidget* page = PageOf(w, dialog);
    const QRect rect(w->mapTo(page, QPoint(0, 0)), w->size());
    if (auto* label = qobject_cast<QLabel*>(w)) {
      if (!label->buddy() && !label->text().isEmpty()) pages.labels[page].push_back({w, rect});
      continue;
    }
    if (auto* group = qobject_cast<QGroupBox*>(w); group && !group->title().isEmpty())
      pages.groups[page].push_back({w, rect});
    const bool stack = qobject_cast<QStackedWidget*>(w) != nullptr;
    if (!stack && (!(w->focusPolicy() & Qt::TabFocus) || w->focusProxy())) continue;
    // The parts of a compound control (a combo's line edit, a calendar's) go with it.
    if (InsideField(w, page)) continue;
    pages.chain[page].push_back({w, rect});
    if (IsField(w)) pages.fields[page].push_back({w, rect});
  }
  return pages;
}

}  // namespace

void OrderTabByScreen(QWidget* dialog) {
  Pages pages = Collect(dialog);
  std::vector<QWidget*> chain;
  AppendChain(dialog, pages, chain);
  std::stable_partition(chain.begin(), chain.end(),
                        [](const QWidget* w) { return !ClosesTheDialog(w); });
  for (size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void TieLabelsToFields(QWidget* dialog) {
  Pages pages = Collect(dialog);
  for (auto& [page, labels] : pages.labels)
    for (const Placed& l : labels)
      if (QWidget* field = FieldOf(l, pages.fields[page]))
        static_cast<QLabel*>(l.widget)->setBuddy(field);
  // A frame's title names the one field it is drawn around when no label does; a frame that is
  // the field's parent is its label for the screen reader already.
  std::vector<const QWidget*> labelled;
  for (QLabel* l : dialog->findChildren<QLabel*>())
    if (l->buddy()) labelled.push_back(l->buddy());
  for (auto& [page, groups] : pages.groups)
    for (const Placed& g : groups) {
      std::vector<QWidget*> inside;
      for (const Placed& f : pages.fields[page])
        if (g.rect.contains(f.rect.center()) && !g.widget->isAncestorOf(f.widget))
          inside.push_back(f.widget);
      if (inside.size() != 1 || !inside[0]->accessibleName().isEmpty() ||
          std::find(labelled.begin(), labelled.end(), inside[0]) != labelled.end())
        continue;
      QString title = static_cast<QGroupBox*>(g.widget)->title();
      inside[0]->setAccessibleName(title.remove('&'));
    }
}

void FollowTheScreen(QWidget* dialog) {
  OrderTabByScreen(dialog);
  TieLabelsToFields(dialog);
}

}  // namespace kalvo
