/*
 * Shows name/value rows and lays one of three shared editors over the value cell of the current
 * row. An item stores only a raw PropertyRow pointer, fetched through Row() by painting, measuring
 * and editing alike, so a row must outlive its item. A change of the current row leads to
 * ShowEditor(), which loads the value; the user's edits go straight back into the row. Painting,
 * editor placement and mouse handling share m_divider, an x position in the viewport, while a drag
 * keeps its position in m_trackX until the button is released.
 */
#include "data/ui/CPropertyList.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <algorithm>

namespace kalvo {

// Paints both cells of a row from the PropertyRow behind the item; as a friend it reads the list's
// divider on each paint, so moving the divider needs only a repaint.
class PropertyRowDelegate : public QStyledItemDelegate {
 public:
  explicit PropertyRowDelegate(CPropertyList* list) : QStyledItemDelegate(list), m_list(list) {}

  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
    return QSize(0, CPropertyList::kRowHeight);
  }

  void paint(QPainter* p, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    PropertyRow* row = m_list->Row(index.row());
    if (!row) return;
    QRect r = option.rect;
    QRect name(r.left(), r.top(), m_list->m_divider - r.left(), r.height());
    // QRect::right() is the last pixel inside, hence the + 1. For a row from 0 to 299 and a
    // divider at 100, the name covers 0 to 99 and the value 100 to 299, 200 pixels wide.
    QRect value(m_list->m_divider, r.top(), r.right() - m_list->m_divider + 1, r.height());
    p->save();
    p->fillRect(name, QColor(192, 192, 192));
    p->fillRect(value, m_list->palette().base());
    // Sunken edges: the name cell's bottom and right, the value cell's bottom.
    p->setPen(QColor(128, 128, 128));
    p->drawLine(name.bottomLeft(), name.bottomRight());
    p->drawLine(name.topRight(), name.bottomRight());
    p->drawLine(value.bottomLeft(), value.bottomRight());
    p->setPen(m_list->palette().color(QPalette::Text));
    p->drawText(name.adjusted(3, 0, -3, 0), Qt::AlignVCenter | Qt::TextSingleLine,
                QString::fromStdString(row->name));
    p->drawText(value.adjusted(3, 0, -3, 0), Qt::AlignVCenter | Qt::TextSingleLine,
                QString::fromStdString(row->value));
    p->restore();
  }

 private:
  CPropertyList* m_list;
};

CPropertyList::CPropertyList(QWidget* parent) : QListWidget(parent) {
  QFont f("MS Sans Serif");
  f.setPointSize(8);
  setFont(f);
  // The view does not take ownership of a delegate; it is deleted as a child of the list.
  setItemDelegate(new PropertyRowDelegate(this));
  setSelectionMode(QAbstractItemView::SingleSelection);
  // Allowed because the delegate gives the same size for every row.
  setUniformItemSizes(true);
  setMouseTracking(true);
  // Without tracking, moves arrive only while a button is held, and the cursor could not change on
  // nearing the divider.
  viewport()->setMouseTracking(true);
  // The editors are children of the viewport, so they share the coordinates of visualItemRect and
  // are clipped with the rows.
  m_edit = new QLineEdit(viewport());
  m_edit->setObjectName("713");
  m_edit->setFrame(false);
  m_edit->hide();
  m_combo = new QComboBox(viewport());
  m_combo->setObjectName("712");
  m_combo->hide();
  m_button = new QPushButton("...", viewport());
  m_button->setObjectName("714");
  m_button->hide();
  m_edit->installEventFilter(this);
  m_combo->installEventFilter(this);
  connect(this, &QListWidget::currentRowChanged, this, [this](int) { ShowEditor(); });
  // Every keystroke goes into the row at once: the dialog reads the rows, not the editor.
  connect(m_edit, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (PropertyRow* row = Row(currentRow())) row->value = text.toStdString();
  });
  // Like textEdited above, textActivated comes only from the user's actions, so filling an editor
  // in ShowEditor() does not write to a row.
  connect(m_combo, &QComboBox::textActivated, this, [this](const QString& text) {
    if (PropertyRow* row = Row(currentRow())) row->value = text.toStdString();
  });
}

CPropertyList::~CPropertyList() = default;

int CPropertyList::AddItem(PropertyRow* row) {
  auto* item = new QListWidgetItem(this);
  item->setData(Qt::UserRole, QVariant::fromValue<void*>(row));
  // The new label may be the longest so far.
  PlaceDivider();
  return count() - 1;
}

void CPropertyList::PlaceDivider() {
  // Until the user moves it: a third of the row width, or as wide as the longest label needs
  // (up to two thirds), so that no label is cut.
  const int width = viewport()->width();
  if (m_dividerMoved || width <= 0) return;
  int labels = 0;
  for (int i = 0; i < count(); ++i)
    if (PropertyRow* row = Row(i))
      labels =
          std::max(labels, fontMetrics().horizontalAdvance(QString::fromStdString(row->name)) + 8);
  // For a width of 300 and labels needing 150 the divider lands at 150; labels needing 250 are
  // held to 200. The inner max keeps the upper bound from falling below 1, since std::clamp
  // requires ordered bounds.
  m_divider = std::clamp(std::max(width / 3, labels), 1, std::max(1, width * 2 / 3));
}

PropertyRow* CPropertyList::Row(int index) const {
  QListWidgetItem* it = item(index);
  return it ? static_cast<PropertyRow*>(it->data(Qt::UserRole).value<void*>()) : nullptr;
}

int CPropertyList::MoveCurrentRow(int index, int rowCount) {
  int previous = currentRow();
  if (rowCount <= 0) return previous;
  int next = index;
  // With five rows, -1 goes from row 4 to row 0, and -2 from row 0 to row 4. With no current row
  // (-1) they give the first and the last.
  if (index == -1) next = previous + 1 >= rowCount ? 0 : previous + 1;
  if (index == -2) next = previous - 1 < 0 ? rowCount - 1 : previous - 1;
  setCurrentRow(next);
  // currentRowChanged is not emitted when the row stays the same, yet its editor may have been
  // hidden by a loss of focus.
  ShowEditor();
  return previous;
}

void CPropertyList::Refresh() {
  viewport()->update();
  ShowEditor();
}

void CPropertyList::resizeEvent(QResizeEvent* event) {
  QListWidget::resizeEvent(event);
  PlaceDivider();
  // Before the list is first shown its editors are not visible yet, only not hidden.
  if (!m_edit->isHidden() || !m_combo->isHidden() || !m_button->isHidden()) ShowEditor();
}

void CPropertyList::HideEditors() {
  m_edit->hide();
  m_combo->hide();
  m_button->hide();
}

void CPropertyList::ShowEditor() {
  HideEditors();
  PropertyRow* row = Row(currentRow());
  if (!row) return;
  // PlaceDivider() leaves the divider at 0 as long as the viewport has no width.
  if (m_divider == 0) m_divider = std::max(1, viewport()->width() / 3);
  QRect r = visualItemRect(item(currentRow()));
  // Leaves the painted edges visible: for a 20 pixel row at top 40, the editor covers 40 to 56 and
  // the bottom line lies at 59.
  QRect value(m_divider + 1, r.top(), r.right() - m_divider, r.height() - 3);
  if (row->itemType == 1) {
    m_edit->setGeometry(value);
    m_edit->setText(QString::fromStdString(row->value));
    // The marker in the label makes the field read-only; it still gets the focus, so the keys keep
    // working.
    m_edit->setReadOnly(row->name.find("[AUTOWERT]") != std::string::npos);
    m_edit->show();
    m_edit->setFocus();
  } else if (row->itemType == 2) {
    m_combo->clear();
    QStringList items = QString::fromStdString(row->items).split('|', Qt::SkipEmptyParts);
    m_combo->addItems(items);
    int at = items.indexOf(QString::fromStdString(row->value));
    // A value not among the choices shows the first one, but the row keeps its value until the
    // user picks.
    m_combo->setCurrentIndex(at >= 0 ? at : 0);
    m_combo->setGeometry(value);
    m_combo->show();
    m_combo->setFocus();
  } else {
    m_button->setGeometry(r.right() - 25, r.top(), 25, r.height());
    m_button->show();
  }
}

bool CPropertyList::NearDivider(int x) const {
  // With the divider at 100, x from 95 to 105 counts as near; an unplaced divider is never hit.
  return m_divider > 0 && std::abs(x - m_divider) <= 5;
}

void CPropertyList::mousePressEvent(QMouseEvent* event) {
  int x = int(event->position().x());
  if (event->button() == Qt::LeftButton && NearDivider(x)) {
    m_tracking = true;
    m_trackX = x;
    HideEditors();
    viewport()->setCursor(Qt::SizeHorCursor);
    viewport()->update();
    // The base class is skipped, so grabbing the divider does not select the row under it.
    return;
  }
  QListWidget::mousePressEvent(event);
}

void CPropertyList::mouseMoveEvent(QMouseEvent* event) {
  int x = int(event->position().x());
  if (m_tracking) {
    // Confined to the list less 10 pixels on each side.
    m_trackX = std::clamp(x, 10, std::max(10, viewport()->width() - 10));
    viewport()->update();
    return;
  }
  viewport()->setCursor(NearDivider(x) ? Qt::SizeHorCursor : Qt::ArrowCursor);
  QListWidget::mouseMoveEvent(event);
}

void CPropertyList::mouseReleaseEvent(QMouseEvent* event) {
  if (m_tracking) {
    m_tracking = false;
    m_divider = m_trackX;
    // From now on PlaceDivider() leaves the position alone, also on resizing.
    m_dividerMoved = true;
    viewport()->setCursor(Qt::ArrowCursor);
    viewport()->update();
    return;
  }
  QListWidget::mouseReleaseEvent(event);
}

void CPropertyList::paintEvent(QPaintEvent* event) {
  QListWidget::paintEvent(event);
  if (!m_tracking) return;
  QPainter p(viewport());
  // XOR with white inverts what lies below, so the line shows on grey (192 becomes 63) and on
  // white (255 becomes 0). It is drawn last, over the finished rows.
  p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  p.setPen(Qt::white);
  p.drawLine(m_trackX, 0, m_trackX, viewport()->height());
}

bool CPropertyList::eventFilter(QObject* watched, QEvent* event) {
  // Leaving the editor hides it; the row keeps what was typed.
  if (event->type() == QEvent::FocusOut && (watched == m_edit || watched == m_combo)) {
    auto* fe = static_cast<QFocusEvent*>(event);
    // The editor stays when the whole window loses focus or a popup opens, such as the combo's own
    // list, which would otherwise vanish with its parent.
    if (fe->reason() != Qt::ActiveWindowFocusReason && fe->reason() != Qt::PopupFocusReason) {
      static_cast<QWidget*>(watched)->hide();
      viewport()->update();
    }
  }
  return QListWidget::eventFilter(watched, event);
}

}  // namespace kalvo
