/*
 * Moves and shows the main window's controls for a document type or view, working from their
 * present geometry and a few kept flags. A message panel is fitted to the grid's rectangle only
 * after a grown message editor has been put back, because shrinking restores the rectangles saved
 * when it grew. The panels share the message editor, the subject field and the print button, so
 * hide the old panel before showing the new one. The compact view and the tips area shift edges by
 * fixed amounts and check the present state first, so a repeated request does not shift them
 * twice.
 */
#include "app/ui/controls/WindowLayout.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <algorithm>

#include "app/ui/controls/MainDialogIds.h"
#include "app/ui/widgets/CColorStaticST.h"
#include "core/MessageList.h"
#include "core/Vocabulary.h"
#include "core/config/ConfigValues.h"
#include "core/ui/Colors.h"
#include "core/valuetable/StoredValues.h"
#include "core/valuetable/ValueTable.h"

namespace kalvo {
namespace {

// right and bottom are exclusive, while QRect's corner points are inclusive, hence the 1 taken
// off: left 10 and right 20 give a width of 10. A missing control is skipped.
void SetRect(QWidget* w, int left, int top, int right, int bottom) {
  if (w) w->setGeometry(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
}

const char* kGridHint =
    "Um mit der Produkteingabe zu beginnen, klicken Sie am einfachsten in die Mengenspalte der "
    "ersten Zeile. Die Eingabe schließen Sie jeweils mit der Tabulatortaste ab.\n\nÜber die "
    "Tasten STRG-F3 können Sie direkt aus der Produktdatenbank Produkte übernehmen. Ein Klick "
    "mit der rechten Maustaste ins Eingabefeld öffnet ein weiteres Menü.";
const char* kOverviewHint =
    "Mit einem Doppelklick auf einen Listeneintrag öffnen Sie das gespeicherte Dokument.";

}  // namespace

QTableWidget* WindowLayout::Grid() const {
  return qobject_cast<QTableWidget*>(Control(idc::ItemGrid));
}

// Ids without a control are passed over, so a list may name more than the window has.
void WindowLayout::SetVisible(std::initializer_list<int> ids, bool show) const {
  for (int id : ids)
    if (QWidget* w = Control(id)) w->setVisible(show);
}

// Whichever way the panel is switched, the grid ends up enabled and the cell editor hidden, so no
// open cell editor is left floating over another panel.
void WindowLayout::ShowGridPanel(bool show) {
  SetVisible({idc::ItemGrid, idc::Subtotal1Group, idc::Subtotal1, idc::DiscountGroup, idc::DiscountAmount,
              idc::Subtotal2Group, idc::Subtotal2, idc::VatGroup, idc::VatAmount, idc::SkontoGroup,
              idc::SkontoAmount, idc::FinalAmountGroup, idc::FinalAmount, idc::EditProductButton,
              idc::SaveProductButton, idc::SearchProductButton},
             show);
  Grid()->setEnabled(true);
  Control(idc::CellEditor)->hide();
}

// The editor has to shrink before anything is placed: shrinking later would put the old saved
// rectangles over the ones set here. The grid's geometry is read even if it is hidden, as it still
// marks the space to fill.
void WindowLayout::PlaceMessagePanel(Panel panel) {
  LayoutMessageEditor(false);
  QRect G = Grid()->geometry();
  QRect T = Control(idc::FinalAmountGroup)->geometry();
  int W = Control(idc::EmailGroup)->width();
  // The groups' titles start below the conditions line, which ends just above the grid.
  const int top = std::max(G.top() - 7, Control(idc::ConditionsLine)->geometry().bottom() + 1);
  // Only the top edges move down, the bottoms stay. With the grid at 200 and the conditions line
  // ending at 195, top is 196 instead of 193 and down is 3, so the email field starts at 205
  // rather than 202 and still ends at the same height.
  const int down = top - (G.top() - 7);  // the fields follow their titles
  switch (panel) {
    case Panel::Sms:
      SetRect(Control(idc::MobileGroup), G.left(), G.top() - 3, G.right() + 1, G.top() + 30);
      SetRect(Control(idc::Mobile), G.left() + 3, G.top() + 5, G.right() + 1 - 3, G.top() + 25);
      break;
    case Panel::Email:
      SetRect(Control(idc::EmailGroup), G.left(), top, G.left() + W, G.top() + 30);
      SetRect(Control(idc::Email), G.left() + 3, G.top() + 2 + down, G.left() + W - 3, G.top() + 27);
      SetRect(Control(idc::SubjectGroup), G.left() + W + 5, top, G.right() + 1, G.top() + 30);
      SetRect(Control(idc::Subject), G.left() + W + 8, G.top() + 2 + down, G.right() + 1 - 3, G.top() + 27);
      break;
    case Panel::Letter:
      SetRect(Control(idc::SubjectGroup), G.left(), top, G.right() + 1, G.top() + 30);
      SetRect(Control(idc::Subject), G.left() + 3, G.top() + 5 + down, G.right() + 1 - 3, G.top() + 25);
      break;
    case Panel::Receipt:
      SetRect(Control(idc::SubjectGroup), G.left(), top, G.left() + 100, G.top() + 29);
      SetRect(Control(idc::Subject), G.left() + 3, G.top() + 5 + down, G.left() + 97, G.top() + 25);
      break;
  }
  // The message area runs from the grid's left edge to the right and bottom of the final amount
  // group, covering the place of the grid and its sums. The 1 added to right() and bottom() turns
  // QRect's inclusive edges into the exclusive ones SetRect takes.
  SetRect(Control(idc::MessageGroup), G.left(), G.top() + 30, T.right() + 1, T.bottom() + 1);
  SetRect(Control(idc::MessageEditor), G.left() + 5, G.top() + 42, T.right() + 1 - 5, T.bottom() + 1 - 5);
  if (panel == Panel::Letter || panel == Panel::Receipt) Control(idc::MessageEditor)->raise();
  // Each field comes after its group in this list, so raising them in turn leaves the field on top
  // of its frame.
  for (int id : {idc::MobileGroup, idc::Mobile, idc::EmailGroup, idc::Email, idc::SubjectGroup, idc::Subject})
    Control(id)->raise();
}

// Hiding also sets the print button back to printing, so a call with false after another panel was
// shown would undo that panel's button text and hide the shared editor.
void WindowLayout::ShowSmsPanel(bool show) {
  if (show) PlaceMessagePanel(Panel::Sms);
  SetVisible({idc::MobileGroup, idc::Mobile, idc::MessageGroup, idc::MessageEditor}, show);
  qobject_cast<QPushButton*>(Control(idc::PrintButton))->setText(show ? "Senden (F7)" : "Drucken (F7)");
}

void WindowLayout::ShowEmailPanel(bool show) {
  if (show) PlaceMessagePanel(Panel::Email);
  SetVisible({idc::EmailGroup, idc::Email, idc::MessageGroup, idc::MessageEditor, idc::SubjectGroup,
              idc::Subject},
             show);
  qobject_cast<QPushButton*>(Control(idc::PrintButton))->setText(show ? "Senden (F7)" : "Drucken (F7)");
  qobject_cast<QGroupBox*>(Control(idc::SubjectGroup))->setTitle("Betreff");
}

void WindowLayout::ShowLetterPanel(bool show) {
  if (show) PlaceMessagePanel(Panel::Letter);
  SetVisible({idc::MessageGroup, idc::MessageEditor, idc::SubjectGroup, idc::Subject}, show);
  qobject_cast<QGroupBox*>(Control(idc::SubjectGroup))->setTitle("Betreff");
}

// The subject field holds the receipt amount here. The title is set on hiding as well, so the
// panel shown last must be the last one called.
void WindowLayout::ShowReceiptPanel(bool show) {
  if (show) PlaceMessagePanel(Panel::Receipt);
  SetVisible({idc::MessageGroup, idc::MessageEditor, idc::SubjectGroup, idc::Subject}, show);
  qobject_cast<QGroupBox*>(Control(idc::SubjectGroup))->setTitle("Quittungsbetrag");
}

// Visibility is set on every call, even when the grid already stands where it should; only the
// shift further down is skipped then.
void WindowLayout::LayoutMainView(bool compact) {
  SetVisible({idc::NameLabel, idc::ContactLabel, idc::StreetLabel, idc::PostcodeLabel, idc::CountryLabel,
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
  if (Config().KONDITIONENANZ != 0) Control(idc::ConditionsLine)->setVisible(!compact);
  // The sign of d tells where the grid is now: positive when it is up and could come down,
  // negative when it is down. A grid at 300 asked to go compact moves to 65; asked again, it gives
  // d = 235 and the call returns. The normal position must therefore stay above 100 and the
  // compact one at or below it.
  QTableWidget* grid = Grid();
  // Measured in the client area, so the window's place on the screen does not matter.
  int d = grid->y() <= 100 ? 235 : -235;
  // Only change when the request differs from the arrangement in effect.
  if ((compact && d > 0) || (!compact && d < 0)) return;
  for (int id : {idc::EditProductButton, idc::SaveProductButton, idc::SearchProductButton}) {
    QWidget* w = Control(id);
    w->move(w->x(), w->y() + d);
  }
  QRect g = grid->geometry();
  // setTop keeps the bottom edge, so the grid gains or loses 235 px of height, while the three
  // product buttons above are moved without a change of size.
  g.setTop(g.top() + d);
  grid->setGeometry(g);
  m_compactLayout = compact;
}

// Hints are taken down on each call, even when the arrangement stays as it is. Growing saves three
// rectangles and shrinking puts them back; the status controls are instead shifted by 172 px up
// and the same 172 px down, so both amounts must stay equal.
void WindowLayout::LayoutMessageEditor(bool enlarge) {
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
    for (int id : ids) Control(id)->move(Control(id)->x(), Control(id)->y() + 172);
    group->setGeometry(m_messageEnlarged.group);
    editor->setGeometry(m_messageEnlarged.editor);
    m_messageEnlarged.on = false;
    if (m_showTips) Control(idc::TipsText)->show();
    return;
  }
  // Saved before the first control moves, otherwise shrinking would restore an arrangement that is
  // already half changed.
  m_messageEnlarged = {true, list->geometry(), group->geometry(), editor->geometry()};
  Overview()->hide();
  const int s = 172;
  for (int id : ids) Control(id)->move(Control(id)->x(), Control(id)->y() - s);
  // The list ends above the status line that moved up; it keeps its top.
  QRect lr = list->geometry();
  // With the list from 300 to 600 and the status group moved up to 468, the list now ends at 464.
  // The outer max keeps the bottom from rising above the top.
  lr.setBottom(std::max(lr.top(), std::min(lr.bottom(), Control(idc::StatusGroup)->y() - 4)));
  list->setGeometry(lr);
  QRect gr = group->geometry();
  gr.setRight(list->geometry().right());
  // The overview is hidden by now but keeps its geometry, which still gives the lower limit for
  // the group.
  gr.setBottom(Overview()->geometry().bottom());
  group->setGeometry(gr);
  QRect er = editor->geometry();
  // The right edge set below allows 30 px beyond the measured text: an editor at left 20 with text
  // 400 wide ends at 450, unless the group's edge less 3 comes first.
  er.setBottom(gr.bottom() - 3);
  // Without a measured text width the enlarged editor fills its group.
  er.setRight(m_messageWidth > 0 ? std::min(er.left() + m_messageWidth + 30, gr.right() - 3)
                               : gr.right() - 3);
  editor->setGeometry(er);
  editor->raise();
  Control(idc::TipsText)->hide();
}

// The tips area takes its room from the bottom of the list, and its visibility tells whether that
// room is taken. A list ending at 500 is cut to 400 and the tips lie from 410 to 500; hiding them
// gives the 100 px back. Change both amounts together.
void WindowLayout::ShowTipsPanel(bool show) {
  QWidget* list = Control(idc::SelectionList);
  auto* tips = qobject_cast<CColorStaticST*>(Control(idc::TipsText));
  QRect lr = list->geometry();
  if (!show) {
    if (!tips->isVisible()) return;
    lr.setBottom(lr.bottom() + 100);
    list->setGeometry(lr);
    tips->hide();
    return;
  }
  if (tips->isVisible()) return;
  lr.setBottom(lr.bottom() - 100);
  list->setGeometry(lr);
  tips->setGeometry(QRect(QPoint(lr.left(), lr.bottom() + 10), QPoint(lr.right(), lr.bottom() + 100)));
  if (!m_tipsColoursSaved) {
    m_savedTipsText = tips->GetTextColor();
    m_savedTipsBk = tips->GetBkColor();
    m_tipsColoursSaved = true;
  }
  tips->SetBkColor(long(ToColorRef(list->palette().color(QPalette::Base))));
  tips->SetTextColor(long(ToColorRef(list->palette().color(QPalette::Text))));
  tips->show();
}

// For text document types the call returns at once, whether showing or hiding, and leaves the hint
// and its flag as they are.
void WindowLayout::ShowGridHint(bool show) {
  if (IsTextDocumentType(m_document.Type())) return;
  auto* hint = qobject_cast<CColorStaticST*>(Control(idc::GridHint));
  if (!show) {
    hint->hide();
    m_gridHintShown = false;
    Grid()->repaint();
    return;
  }
  m_gridHintShown = true;
  QRect g = Grid()->geometry();
  // The hint lies inside the grid's rectangle, 15 px in from the sides and bottom and 60 px from
  // the top, so the grid's upper strip stays uncovered. Both rectangles are in the client area's
  // coordinates.
  hint->setGeometry(g.adjusted(15, 60, -15, -15));
  hint->SetBkColor(long(ToColorRef(Grid()->palette().color(QPalette::Base))));
  hint->SetTextColor(long(ToColorRef(Grid()->palette().color(QPalette::Text))));
  hint->setText(QString::fromUtf8(kGridHint));
  // The hint asks for a click into the grid: the click goes through it.
  hint->setAttribute(Qt::WA_TransparentForMouseEvents);
  hint->raise();
  hint->show();
}

void WindowLayout::ShowOverviewHint(bool show) {
  auto* hint = qobject_cast<CColorStaticST*>(Control(idc::OverviewHint));
  if (!show) {
    hint->hide();
    m_overviewHintShown = false;
    Overview()->repaint();
    return;
  }
  m_overviewHintShown = true;
  QRect o = Overview()->geometry();
  // The strip left free at the top is 52 px on the smallest screen height, 600, and 60 px on
  // others.
  hint->setGeometry(o.adjusted(15, m_maxWindowHeight == 600 ? 52 : 60, -15, -15));
  hint->SetBkColor(long(ToColorRef(Overview()->palette().color(QPalette::Base))));
  hint->SetTextColor(long(ToColorRef(Overview()->palette().color(QPalette::Text))));
  hint->setText(QString::fromUtf8(kOverviewHint));
  // A double click on a row opens it, also where the hint lies over the list.
  hint->setAttribute(Qt::WA_TransparentForMouseEvents);
  hint->raise();
  hint->show();
}


// The value in memory and the one in the table are set together, so readers of either agree. The
// switch this object works with is separate and is set by SetTipsShown.
void WindowLayout::StoreTipsSwitch(int on) {
  Stored().showTips = on;
  StoreValueInt(kValueShowTips, on, TellByMessageBox());
}
void WindowLayout::StoreHintsSwitch(int on) {
  Stored().hintsSwitch = on;
  StoreValueInt(kValueHintsSwitch, on, TellByMessageBox());
}

}  // namespace kalvo
