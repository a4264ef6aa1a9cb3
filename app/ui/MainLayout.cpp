// Arrangements of the main dialog: panels by document type, the compact view, the growing message
// editor, the tips area and the two hints over empty lists.
#include <QCheckBox>
#include <QGroupBox>
#include <QMenuBar>
#include <QScreen>
#include <QWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include "app/ui/OverviewPart.h"
#include <algorithm>

#include "app/ui/CColorStaticST.h"
#include "app/ui/CKentoDlg.h"
#include "app/ui/CMFECToolTip.h"
#include "core/valuetable/StoredValues.h"
#include "core/valuetable/ValueTable.h"
#include "core/config/ConfigValues.h"
#include "core/ui/Colors.h"
#include "core/Vocabulary.h"

namespace kalvo {
namespace {

// Chooses the case in PlaceMessagePanel, which takes it as a plain int. A value outside these four
// would still place the message group and editor but none of the entry fields.
enum Panel { kSmsPanel, kEmailPanel, kLetterPanel, kReceiptPanel };

// An id without a control is skipped, so the lists below may name controls that the dialog does
// not have.
void SetVisible(CKentoDlg& d, std::initializer_list<int> ids, bool show) {
  for (int id : ids)
    if (QWidget* w = d.Control(id)) w->setVisible(show);
}

// Right and bottom are exclusive here, while the two-point QRect includes both corners, hence the
// - 1. Left 10 and right 110 give a width of 100. Callers that start from QRect::right() or
// bottom() add 1 first, because those are inclusive.
void SetRect(QWidget* w, int left, int top, int right, int bottom) {
  if (w) w->setGeometry(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
}

// Holds umlauts as UTF-8, so it has to go through QString::fromUtf8 as in ShowGridHint.
const char* kGridHint =
    "Um mit der Produkteingabe zu beginnen, klicken Sie am einfachsten in die Mengenspalte der "
    "ersten Zeile. Die Eingabe schließen Sie jeweils mit der Tabulatortaste ab.\n\nÜber die "
    "Tasten STRG-F3 können Sie direkt aus der Produktdatenbank Produkte übernehmen. Ein Klick "
    "mit der rechten Maustaste ins Eingabefeld öffnet ein weiteres Menü.";
const char* kOverviewHint =
    "Mit einem Doppelklick auf einen Listeneintrag öffnen Sie das gespeicherte Dokument.";

}  // namespace

// Stretches the lists and status controls to the available screen area and never shrinks them
// below their present edges. Without a screen it leaves everything as it is, m_maxWindowHeight
// included. That value is at least 600 and later decides how far down ShowOverviewHint starts.
void CKentoDlg::FitToScreen() {
  QScreen* s = screen();
  if (!s) return;
  const QRect avail = s->availableGeometry();
  m_maxWindowHeight = std::max(avail.height(), 600);
  // The frame the window system adds is known once the window exists.
  winId();
  // Only after winId() has created the native window is there a windowHandle() to ask; otherwise
  // the margins count as zero.
  const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
  const int menu = m_menuBar->sizeHint().height();
  const QSize least = m_client->minimumSize();
  // The client area never gets smaller than its minimum size. With 1920 available pixels and a
  // frame of 8 on each side the width becomes 1904.
  const int width = std::max(least.width(), avail.width() - frame.left() - frame.right());
  const int height = std::max(least.height(), avail.height() - frame.top() - frame.bottom() - menu);
  for (int id : {idc::SelectionList, idc::StatusGroup, idc::OverviewList, idc::StatusLine}) {
    QWidget* c = Control(id);
    QRect r = c->geometry();
    // Only the right edge moves, and only outwards. At a width of 1904 it goes to 1889, for the
    // status line to 1886, which keeps the line inside its group.
    r.setRight(std::max(r.right(), width - (id == idc::StatusLine ? 18 : 15)));
    c->setGeometry(r);
  }
  QRect o = Overview()->geometry();
  o.setBottom(std::max(o.bottom(), height - 5));
  Overview()->setGeometry(o);
  // setGeometry does not count the frame, so the position is shifted by the frame's left and top.
  // The menu height was taken off for the client area and is added again for the whole window.
  setGeometry(QRect(avail.topLeft() + QPoint(frame.left(), frame.top()), QSize(width, height + menu)));
  // A window manager keeps the window maximised on its screen.
  setWindowState(windowState() | Qt::WindowMaximized);
}

// Shows or hides the grid together with its sums and product buttons.
void CKentoDlg::ShowGridPanel(bool show) {
  SetVisible(*this,
             {idc::ItemGrid, idc::Subtotal1Group, idc::Subtotal1, idc::DiscountGroup, idc::DiscountAmount,
              idc::Subtotal2Group, idc::Subtotal2, idc::VatGroup, idc::VatAmount, idc::SkontoGroup,
              idc::SkontoAmount, idc::FinalAmountGroup, idc::FinalAmount, idc::EditProductButton,
              idc::SaveProductButton, idc::SearchProductButton},
             show);
  // Done in both directions: the grid is left enabled and an open cell editor does not stay behind
  // over a hidden or newly shown grid.
  ItemGrid()->setEnabled(true);
  Control(idc::CellEditor)->hide();
}

// Computes the rectangles of the message controls from the item grid and the final amount group,
// whose area they take over. It changes no visibility; the Show...Panel methods do that
// afterwards.
void CKentoDlg::PlaceMessagePanel(int panel) {
  // The enlarged arrangement has to end first. Its saved rectangles would otherwise be put back
  // later, over the ones set here.
  LayoutMessageEditor(false);
  QRect G = ItemGrid()->geometry();
  QRect T = Control(idc::FinalAmountGroup)->geometry();
  // The e-mail group is given this same width again below, so repeated calls do not make it grow
  // or shrink.
  int W = Control(idc::EmailGroup)->width();
  // The groups' titles start below the conditions line, which ends just above the grid.
  const int top = std::max(G.top() - 7, Control(idc::ConditionsLine)->geometry().bottom() + 1);
  // With the grid at 200 and the conditions line ending at 195, top is max(193, 196) = 196 and
  // down is 3. If the line ends higher, top is 193 and down is 0.
  const int down = top - (G.top() - 7);  // the fields follow their titles
  switch (panel) {
    case kSmsPanel:
      SetRect(Control(idc::MobileGroup), G.left(), G.top() - 3, G.right() + 1, G.top() + 30);
      SetRect(Control(idc::Mobile), G.left() + 3, G.top() + 5, G.right() + 1 - 3, G.top() + 25);
      break;
    case kEmailPanel:
      SetRect(Control(idc::EmailGroup), G.left(), top, G.left() + W, G.top() + 30);
      SetRect(Control(idc::Email), G.left() + 3, G.top() + 2 + down, G.left() + W - 3, G.top() + 27);
      SetRect(Control(idc::SubjectGroup), G.left() + W + 5, top, G.right() + 1, G.top() + 30);
      SetRect(Control(idc::Subject), G.left() + W + 8, G.top() + 2 + down, G.right() + 1 - 3, G.top() + 27);
      break;
    case kLetterPanel:
      SetRect(Control(idc::SubjectGroup), G.left(), top, G.right() + 1, G.top() + 30);
      SetRect(Control(idc::Subject), G.left() + 3, G.top() + 5 + down, G.right() + 1 - 3, G.top() + 25);
      break;
    case kReceiptPanel:
      SetRect(Control(idc::SubjectGroup), G.left(), top, G.left() + 100, G.top() + 29);
      SetRect(Control(idc::Subject), G.left() + 3, G.top() + 5 + down, G.left() + 97, G.top() + 25);
      break;
  }
  // The group begins at the grid's top + 30, where the title groups end, and reaches to the lower
  // right corner of the final amount group. The editor lies inside it with a margin of 5, and 12
  // below its top for the title.
  SetRect(Control(idc::MessageGroup), G.left(), G.top() + 30, T.right() + 1, T.bottom() + 1);
  SetRect(Control(idc::MessageEditor), G.left() + 5, G.top() + 42, T.right() + 1 - 5, T.bottom() + 1 - 5);
  if (panel == kLetterPanel || panel == kReceiptPanel) Control(idc::MessageEditor)->raise();
  // Raised after the editor so that they end up above it. Each group comes before its own field in
  // the list, otherwise the group would cover the field.
  for (int id : {idc::MobileGroup, idc::Mobile, idc::EmailGroup, idc::Email, idc::SubjectGroup, idc::Subject})
    Control(id)->raise();
}

// Hiding also hides the message group and editor, which the other text panels share, and sets the
// button back to "Drucken (F7)". When panels change, hide the old one before showing the new one.
void CKentoDlg::ShowSmsPanel(bool show) {
  if (show) PlaceMessagePanel(kSmsPanel);
  SetVisible(*this, {idc::MobileGroup, idc::Mobile, idc::MessageGroup, idc::MessageEditor}, show);
  ControlAs<QPushButton>(idc::PrintButton)->setText(show ? "Senden (F7)" : "Drucken (F7)");
}

void CKentoDlg::ShowEmailPanel(bool show) {
  if (show) PlaceMessagePanel(kEmailPanel);
  SetVisible(
      *this,
      {idc::EmailGroup, idc::Email, idc::MessageGroup, idc::MessageEditor, idc::SubjectGroup, idc::Subject},
      show);
  ControlAs<QPushButton>(idc::PrintButton)->setText(show ? "Senden (F7)" : "Drucken (F7)");
  // The receipt panel uses the same group under another title, so the title is set on each call.
  ControlAs<QGroupBox>(idc::SubjectGroup)->setTitle("Betreff");
}

// Leaves the caption of the print button alone; it relies on the SMS or e-mail panel having put it
// back when it was hidden.
void CKentoDlg::ShowLetterPanel(bool show) {
  if (show) PlaceMessagePanel(kLetterPanel);
  SetVisible(*this, {idc::MessageGroup, idc::MessageEditor, idc::SubjectGroup, idc::Subject}, show);
  ControlAs<QGroupBox>(idc::SubjectGroup)->setTitle("Betreff");
}

// The subject field serves as the amount field here, in a group only 100 pixels wide. Hiding does
// not restore the title "Betreff"; the e-mail and letter panels set it themselves.
void CKentoDlg::ShowReceiptPanel(bool show) {
  if (show) PlaceMessagePanel(kReceiptPanel);
  SetVisible(*this, {idc::MessageGroup, idc::MessageEditor, idc::SubjectGroup, idc::Subject}, show);
  ControlAs<QGroupBox>(idc::SubjectGroup)->setTitle("Quittungsbetrag");
}

// The compact view hides the address, type and command controls and lets the grid grow upwards
// into their place. Visibility is set on each call, but the grid moves only when the arrangement
// really changes.
void CKentoDlg::LayoutMainView(bool compact) {
  SetVisible(*this,
             {idc::NameLabel, idc::ContactLabel, idc::StreetLabel, idc::PostcodeLabel, idc::CountryLabel,
              idc::RecipientGroup, idc::ResetRecipientButton, idc::EditAddressButton, idc::SaveAddressButton,
              idc::SearchAddressBlockButton, idc::SampleAddressesButton, idc::ShowAllBitmap,
              idc::ClearGridButton, idc::DocumentTitle, idc::SaveNewButton, idc::SaveChangesButton,
              idc::PrintButton, idc::PreviewButton, idc::ConditionsButton, idc::WholeProductListButton,
              idc::ShowAllAddressesButton, idc::DateLabel, idc::Date, idc::Recipient1, idc::Recipient3,
              idc::Recipient2, idc::Street, idc::Postcode, idc::TownLabel, idc::Town, idc::CountryCombo,
              idc::TipsGroup, idc::TipsLabel, idc::TipsCheck, idc::SearchLabel, idc::Search,
              idc::SearchButton, idc::SearchFieldButton, idc::TypeGroup, idc::InvoiceBitmap,
              idc::ProformaBitmap, idc::ReceiptBitmap, idc::OfferBitmap, idc::DeliveryNoteBitmap,
              idc::EstimateBitmap, idc::LetterBitmap, idc::EmailBitmap, idc::SmsBitmap, idc::Dunning1Bitmap,
              idc::Dunning2Bitmap, idc::DunningManualBitmap, idc::PdfButton, idc::OrderConfirmationBitmap},
             !compact);
  // With a count of 0 the line's visibility is left untouched, so switching views does not bring
  // up an empty line.
  if (Config().KONDITIONENANZ != 0) Control(idc::ConditionsLine)->setVisible(!compact);
  // The grid's own top tells which arrangement is in effect. A grid at 300 gives -235 and moves to
  // 65; from 65 the next step is +235, back to 300. This needs a normal top above 100 and a
  // compact one of at most 100.
  QTableWidget* grid = ItemGrid();
  // Measured in the client area, so the window's place on the screen does not matter.
  int d = grid->y() <= 100 ? 235 : -235;
  // Only change when the request differs from the arrangement in effect.
  if ((compact && d > 0) || (!compact && d < 0)) return;
  for (int id : {idc::EditProductButton, idc::SaveProductButton, idc::SearchProductButton}) {
    QWidget* w = Control(id);
    w->move(w->x(), w->y() + d);
  }
  // Only the top edge moves, so the bottom stays and the grid's height changes by 235. The three
  // product buttons above are moved as a whole.
  QRect g = grid->geometry();
  g.setTop(g.top() + d);
  grid->setGeometry(g);
  m_compactLayout = compact ? 1 : 0;
}

// Switches the message editor between its normal place and a large one over the overview's area.
// The normal rectangles are saved when enlarging and put back when shrinking, so nothing has to be
// computed backwards.
void CKentoDlg::LayoutMessageEditor(bool enlarge) {
  // The hints were placed by the old rectangles of the lists and would not follow them.
  if (m_gridHintShown) ShowGridHint(false);
  if (m_overviewHintShown) ShowOverviewHint(false);
  // The arrangement in effect is kept, not read from the editor's width: placing a message panel
  // sets the editor's width again, and the lists moved up must come down all the same.
  if (enlarge == m_messageEnlarged.on) return;
  QWidget* editor = Control(idc::MessageEditor);
  QWidget* group = Control(idc::MessageGroup);
  QWidget* list = Control(idc::SelectionList);
  const int ids[] = {idc::StatusGroup, idc::StatusLabel, idc::StatusLine};
  if (!enlarge) {
    Overview()->show();
    list->setGeometry(m_messageEnlarged.list);
    // The distance must equal s in the enlarging branch, or the status controls would drift a
    // little with each change.
    for (int id : ids) Control(id)->move(Control(id)->x(), Control(id)->y() + 172);
    group->setGeometry(m_messageEnlarged.group);
    editor->setGeometry(m_messageEnlarged.editor);
    m_messageEnlarged.on = false;
    if (m_showTips) Control(idc::TipsText)->show();
    return;
  }
  // Saved before any of the three is changed, since these are the rectangles the other branch
  // restores.
  m_messageEnlarged = {true, list->geometry(), group->geometry(), editor->geometry()};
  Overview()->hide();
  const int s = 172;
  for (int id : ids) Control(id)->move(Control(id)->x(), Control(id)->y() - s);
  // The list ends above the status line that moved up; it keeps its top.
  QRect lr = list->geometry();
  // A status group that moved from 600 to 428 limits the list's bottom to 424. The outer max keeps
  // the bottom from rising above the list's top.
  lr.setBottom(std::max(lr.top(), std::min(lr.bottom(), Control(idc::StatusGroup)->y() - 4)));
  list->setGeometry(lr);
  QRect gr = group->geometry();
  gr.setRight(list->geometry().right());
  // The overview is hidden by now, but its geometry is still valid and marks the lower end of the
  // space.
  gr.setBottom(Overview()->geometry().bottom());
  group->setGeometry(gr);
  QRect er = editor->geometry();
  er.setBottom(gr.bottom() - 3);
  // Without a measured text width the enlarged editor fills its group.
  er.setRight(m_messageWidth > 0 ? std::min(er.left() + m_messageWidth + 30, gr.right() - 3)
                               : gr.right() - 3);
  editor->setGeometry(er);
  editor->raise();
  // Hidden directly and not through ShowTipsPanel(false), which would lengthen the list by 100
  // pixels.
  Control(idc::TipsText)->hide();
}

// The tips take their space from the selection list. Their visibility tells whether the list is
// already shortened, so a repeated call in the same direction changes nothing.
void CKentoDlg::ShowTipsPanel(bool show) {
  QWidget* list = Control(idc::SelectionList);
  auto* tips = ControlAs<CColorStaticST>(idc::TipsText);
  QRect lr = list->geometry();
  if (!show) {
    if (!tips->isVisible()) return;
    lr.setBottom(lr.bottom() + 100);
    list->setGeometry(lr);
    tips->hide();
    return;
  }
  if (tips->isVisible()) return;
  // A list ending at 500 now ends at 400, and the tips run from 410 to 500. Hiding adds the 100
  // again.
  lr.setBottom(lr.bottom() - 100);
  list->setGeometry(lr);
  tips->setGeometry(QRect(QPoint(lr.left(), lr.bottom() + 10), QPoint(lr.right(), lr.bottom() + 100)));
  // Saved on the first showing only; a later one would save the list's colours set below in place
  // of the original ones.
  if (!m_tipsColoursSaved) {
    m_savedTipsText = tips->GetTextColor();
    m_savedTipsBk = tips->GetBkColor();
    m_tipsColoursSaved = true;
  }
  tips->SetBkColor(long(ToColorRef(list->palette().color(QPalette::Base))));
  tips->SetTextColor(long(ToColorRef(list->palette().color(QPalette::Text))));
  tips->show();
}

// With a text document type the whole call has no effect, hiding included, and m_gridHintShown
// keeps its value.
void CKentoDlg::ShowGridHint(bool show) {
  if (IsTextDocumentType(m_documentType)) return;
  auto* hint = ControlAs<CColorStaticST>(idc::GridHint);
  if (!show) {
    hint->hide();
    m_gridHintShown = 0;
    ItemGrid()->repaint();
    return;
  }
  m_gridHintShown = 1;
  QRect g = ItemGrid()->geometry();
  // Inset by 15 pixels at the sides and the bottom; the top 60 pixels of the grid stay uncovered.
  hint->setGeometry(g.adjusted(15, 60, -15, -15));
  hint->SetBkColor(long(ToColorRef(ItemGrid()->palette().color(QPalette::Base))));
  hint->SetTextColor(long(ToColorRef(ItemGrid()->palette().color(QPalette::Text))));
  hint->setText(QString::fromUtf8(kGridHint));
  // The hint asks for a click into the grid: the click goes through it.
  hint->setAttribute(Qt::WA_TransparentForMouseEvents);
  hint->raise();
  hint->show();
}

void CKentoDlg::ShowOverviewHint(bool show) {
  auto* hint = ControlAs<CColorStaticST>(idc::OverviewHint);
  if (!show) {
    hint->hide();
    m_overviewHintShown = 0;
    Overview()->repaint();
    return;
  }
  m_overviewHintShown = 1;
  QRect o = Overview()->geometry();
  // m_maxWindowHeight is 600 when the available height is 600 or less; the hint then starts 8
  // pixels higher to have more room.
  hint->setGeometry(o.adjusted(15, m_maxWindowHeight == 600 ? 52 : 60, -15, -15));
  hint->SetBkColor(long(ToColorRef(Overview()->palette().color(QPalette::Base))));
  hint->SetTextColor(long(ToColorRef(Overview()->palette().color(QPalette::Text))));
  hint->setText(QString::fromUtf8(kOverviewHint));
  // A double click on a row opens it, also where the hint lies over the list.
  hint->setAttribute(Qt::WA_TransparentForMouseEvents);
  hint->raise();
  hint->show();
}

// Switching on brings the tips and, where the lists are nearly empty, the hints: the grid's at 0
// rows, the overview's at up to 2. Switching off also stores the hints switch as 0, which
// switching on does not reverse.
void CKentoDlg::OnTipsCheck() {
  int s = ControlAs<QCheckBox>(idc::TipsCheck)->isChecked() ? 1 : 0;
  // LayoutMessageEditor reads this when it shrinks the editor, to decide whether the tips come
  // back.
  m_showTips = s;
  StoreTipsSwitch(s);
  if (s == 1) {
    ShowTipsPanel(true);
    if (ItemGrid()->rowCount() == 0) ShowGridHint(true);
    if (Overview()->RowCount() <= 2) ShowOverviewHint(true);
  } else {
    m_tooltip->HideTip();
    StoreHintsSwitch(0);
    ShowTipsPanel(false);
  }
}

}  // namespace kalvo

namespace kalvo {

// Sets the value in memory and stores it under its key, so that both agree. Change the switch
// through here and not in one place alone.
void CKentoDlg::StoreTipsSwitch(int on) {
  Stored().ShowTips = on;
  StoreValueInt(kValueShowTips, on);
}
void CKentoDlg::StoreHintsSwitch(int on) {
  Stored().HintsSwitch = on;
  StoreValueInt(kValueHintsSwitch, on);
}

}  // namespace kalvo
