#include "data/ui/CPropertyList.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <algorithm>

namespace kalvo {

class PropertyRowDelegate : public QStyledItemDelegate {
 public:
  explicit PropertyRowDelegate(CPropertyList* list) : QStyledItemDelegate(list), list_(list) {}

  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
    return QSize(0, CPropertyList::kRowHeight);
  }

  void paint(QPainter* p, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    PropertyRow* row = list_->Row(index.row());
    if (!row) return;
    QRect r = option.rect;
    QRect name(r.left(), r.top(), list_->divider_ - r.left(), r.height());
    QRect value(list_->divider_, r.top(), r.right() - list_->divider_ + 1, r.height());
    p->save();
    p->fillRect(name, QColor(192, 192, 192));
    p->fillRect(value, list_->palette().base());
    // Sunken edges: the name cell's bottom and right, the value cell's bottom.
    p->setPen(QColor(128, 128, 128));
    p->drawLine(name.bottomLeft(), name.bottomRight());
    p->drawLine(name.topRight(), name.bottomRight());
    p->drawLine(value.bottomLeft(), value.bottomRight());
    p->setPen(list_->palette().color(QPalette::Text));
    p->drawText(name.adjusted(3, 0, -3, 0), Qt::AlignVCenter | Qt::TextSingleLine,
                QString::fromStdString(row->m_strName));
    p->drawText(value.adjusted(3, 0, -3, 0), Qt::AlignVCenter | Qt::TextSingleLine,
                QString::fromStdString(row->m_strValue));
    p->restore();
  }

 private:
  CPropertyList* list_;
};

CPropertyList::CPropertyList(QWidget* parent) : QListWidget(parent) {
  QFont f("MS Sans Serif");
  f.setPointSize(8);
  setFont(f);
  setItemDelegate(new PropertyRowDelegate(this));
  setSelectionMode(QAbstractItemView::SingleSelection);
  setUniformItemSizes(true);
  setMouseTracking(true);
  viewport()->setMouseTracking(true);
  edit_ = new QLineEdit(viewport());
  edit_->setObjectName("713");
  edit_->setFrame(false);
  edit_->hide();
  combo_ = new QComboBox(viewport());
  combo_->setObjectName("712");
  combo_->hide();
  button_ = new QPushButton("...", viewport());
  button_->setObjectName("714");
  button_->hide();
  edit_->installEventFilter(this);
  combo_->installEventFilter(this);
  connect(this, &QListWidget::currentRowChanged, this, [this](int) { ShowEditor(); });
  // Every keystroke goes into the row at once: the dialog reads the rows, not the editor.
  connect(edit_, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (PropertyRow* row = Row(currentRow())) row->m_strValue = text.toStdString();
  });
  connect(combo_, &QComboBox::textActivated, this, [this](const QString& text) {
    if (PropertyRow* row = Row(currentRow())) row->m_strValue = text.toStdString();
  });
}

CPropertyList::~CPropertyList() = default;

int CPropertyList::AddItem(PropertyRow* row) {
  auto* item = new QListWidgetItem(this);
  item->setData(Qt::UserRole, QVariant::fromValue<void*>(row));
  PlaceDivider();
  return count() - 1;
}

void CPropertyList::PlaceDivider() {
  // Until the user moves it: a third of the row width, or as wide as the longest label needs
  // (up to two thirds), so that no label is cut.
  const int width = viewport()->width();
  if (dividerMoved_ || width <= 0) return;
  int labels = 0;
  for (int i = 0; i < count(); ++i)
    if (PropertyRow* row = Row(i))
      labels = std::max(labels, fontMetrics().horizontalAdvance(QString::fromStdString(row->m_strName)) + 8);
  divider_ = std::clamp(std::max(width / 3, labels), 1, std::max(1, width * 2 / 3));
}

PropertyRow* CPropertyList::Row(int index) const {
  QListWidgetItem* it = item(index);
  return it ? static_cast<PropertyRow*>(it->data(Qt::UserRole).value<void*>()) : nullptr;
}

int CPropertyList::MoveCurrentRow(int index, int rowCount) {
  int previous = currentRow();
  if (rowCount <= 0) return previous;
  int next = index;
  if (index == -1) next = previous + 1 >= rowCount ? 0 : previous + 1;
  if (index == -2) next = previous - 1 < 0 ? rowCount - 1 : previous - 1;
  setCurrentRow(next);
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
  if (!edit_->isHidden() || !combo_->isHidden() || !button_->isHidden()) ShowEditor();
}

void CPropertyList::HideEditors() {
  edit_->hide();
  combo_->hide();
  button_->hide();
}

void CPropertyList::ShowEditor() {
  HideEditors();
  PropertyRow* row = Row(currentRow());
  if (!row) return;
  if (divider_ == 0) divider_ = std::max(1, viewport()->width() / 3);
  QRect r = visualItemRect(item(currentRow()));
  QRect value(divider_ + 1, r.top(), r.right() - divider_, r.height() - 3);
  if (row->m_nItemType == 1) {
    edit_->setGeometry(value);
    edit_->setText(QString::fromStdString(row->m_strValue));
    edit_->setReadOnly(row->m_strName.find("[AUTOWERT]") != std::string::npos);
    edit_->show();
    edit_->setFocus();
  } else if (row->m_nItemType == 2) {
    combo_->clear();
    QStringList items = QString::fromStdString(row->m_strItems).split('|', Qt::SkipEmptyParts);
    combo_->addItems(items);
    int at = items.indexOf(QString::fromStdString(row->m_strValue));
    combo_->setCurrentIndex(at >= 0 ? at : 0);
    combo_->setGeometry(value);
    combo_->show();
    combo_->setFocus();
  } else {
    button_->setGeometry(r.right() - 25, r.top(), 25, r.height());
    button_->show();
  }
}

bool CPropertyList::NearDivider(int x) const { return divider_ > 0 && std::abs(x - divider_) <= 5; }

void CPropertyList::mousePressEvent(QMouseEvent* event) {
  int x = int(event->position().x());
  if (event->button() == Qt::LeftButton && NearDivider(x)) {
    tracking_ = true;
    trackX_ = x;
    HideEditors();
    viewport()->setCursor(Qt::SizeHorCursor);
    viewport()->update();
    return;
  }
  QListWidget::mousePressEvent(event);
}

void CPropertyList::mouseMoveEvent(QMouseEvent* event) {
  int x = int(event->position().x());
  if (tracking_) {
    // Confined to the list less 10 pixels on each side.
    trackX_ = std::clamp(x, 10, std::max(10, viewport()->width() - 10));
    viewport()->update();
    return;
  }
  viewport()->setCursor(NearDivider(x) ? Qt::SizeHorCursor : Qt::ArrowCursor);
  QListWidget::mouseMoveEvent(event);
}

void CPropertyList::mouseReleaseEvent(QMouseEvent* event) {
  if (tracking_) {
    tracking_ = false;
    divider_ = trackX_;
    dividerMoved_ = true;
    viewport()->setCursor(Qt::ArrowCursor);
    viewport()->update();
    return;
  }
  QListWidget::mouseReleaseEvent(event);
}

void CPropertyList::paintEvent(QPaintEvent* event) {
  QListWidget::paintEvent(event);
  if (!tracking_) return;
  QPainter p(viewport());
  p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  p.setPen(Qt::white);
  p.drawLine(trackX_, 0, trackX_, viewport()->height());
}

bool CPropertyList::eventFilter(QObject* watched, QEvent* event) {
  // Leaving the editor hides it; the row keeps what was typed.
  if (event->type() == QEvent::FocusOut && (watched == edit_ || watched == combo_)) {
    auto* fe = static_cast<QFocusEvent*>(event);
    if (fe->reason() != Qt::ActiveWindowFocusReason && fe->reason() != Qt::PopupFocusReason) {
      static_cast<QWidget*>(watched)->hide();
      viewport()->update();
    }
  }
  return QListWidget::eventFilter(watched, event);
}

}  // namespace kalvo
