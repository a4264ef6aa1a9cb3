/*
 * Shows one document's status fields in a modal dialog and writes each to the store as soon as its
 * own button is pressed, not on closing. The constructor builds a framed row per field; exec()
 * then has OnInitDialog fill the controls, hide the rows the document type lacks and close the
 * gaps. The set handlers share one path: UpdateData(true) reads the controls into the members, the
 * value is checked or formatted where needed, UpdateDocumentField writes it and Stored() follows.
 * m_changed and m_escaping decide whether closing ends in accept or reject.
 */
#include "app/ui/overview/CDocStatus.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "app/ui/widgets/CMyDatum.h"
#include "core/DateHelpers.h"
#include "core/MessageBox.h"
#include "core/NumberText.h"
#include "core/TextHelpers.h"
#include "core/TypedAmount.h"
#include "core/ui/DialogUnits.h"
#include "core/ui/ScreenOrder.h"
#include "documents/DocumentRecord.h"
#include "documents/DocumentValues.h"
#include "documents/store/DocumentFieldUpdate.h"
#include "platform/Decimal.h"

namespace kalvo {
namespace {

using CD = CDocStatus;

constexpr int kRowPitch = 30;  // dialog units from one framed row to the next

// The position in this list is the code kept in BEZAHLTU, since the combo's index is written as it
// is: 0 is payment with slip, 2 is cash, 10 is prepayment. Inserting or reordering entries would
// change what stored documents mean; new ones belong at the end.
const char* const kPaymentMethods[] = {
    "Geldinst. mit Zahlschein", "Geldinst. ohne Zahlschein", "Bar", "Scheck",
    "Bankomat Maestro", "Quick Maestro", "Kreditkarte", "PayBox", "Bankeinzug",
    "Belastungsanzeige", "Vorkasse"};

// The rows a document type does not have.
const std::initializer_list<int> kAmountRow = {CD::AmountGroup, CD::AmountEdit, CD::SetAmountButton};
// The frame is listed with its controls because all of them are children of the dialog: hiding the
// frame alone would leave the controls standing.
const std::initializer_list<int> kCancelRow = {CD::CancelGroup, CD::CancelledCheck,
                                               CD::SetCancellationButton};
const std::initializer_list<int> kPaidDateRow = {CD::PaidDateGroup, CD::PaidDateEdit, CD::TodayButton,
                                                 CD::NotPaidButton, CD::SetPaidDateButton};
const std::initializer_list<int> kMethodRow = {CD::PaymentGroup, CD::PaymentCombo, CD::SetPaymentButton};

QPushButton* Button(QWidget* parent, int id, const char* caption, int x, int y, int w) {
  auto* b = PlaceControl<QPushButton>(parent, id, x, y, w, 12);
  b->setText(QString::fromUtf8(caption));
  // Push buttons in a dialog are auto-default in Qt, so Enter in an edit could otherwise press one
  // and write a field or ask for the deletion.
  b->setAutoDefault(false);
  return b;
}

void Refuse(const std::string& text) { ShowMessage(text); }

template <class W>
W* Child(const QObject* dialog, int id) {
  // Controls are found by their id as decimal text in the object name. The result is null when no
  // child has both that name and type W.
  return dialog->findChild<W*>(QString::number(id));
}

}  // namespace

CDocStatus::CDocStatus(const DocumentRecord& document, int id, QWidget* parent)
    : QDialog(parent), m_document(document), m_documentId(id) {
  setObjectName("147");
  setWindowTitle(QString::fromUtf8("Dokument-Status verändern"));
  setFont(DialogFont());
  // One framed row per field; the controls sit below the frame's title.
  auto row = [this](int frame, const char* caption) {
    // With two rows already there, the third frame starts at 4 + 30 * 2 = 64 and its controls at
    // 77.
    const int y = 4 + kRowPitch * int(m_rows.size());
    auto* box = PlaceControl<QGroupBox>(this, frame, 4, y, 302, 28);
    box->setTitle(QString::fromUtf8(caption));
    // Opens the row's list with its frame; add() appends to the last list, so a row's controls
    // must be added before the next row() call.
    m_rows.push_back({box});
    return y + 13;
  };
  auto add = [this](QWidget* w) {
    m_rows.back().push_back(w);
    return w;
  };
  int y = row(PaidDateGroup, "Rechnungsbezahltdatum");
  m_paidDateEdit = static_cast<QLineEdit*>(add(PlaceControl<QLineEdit>(this, PaidDateEdit, 10, y, 92, 12)));
  add(Button(this, TodayButton, "Aktuelles Datum", 106, y, 62));
  add(Button(this, NotPaidButton, "Nicht Bezahlt", 172, y, 50));
  add(Button(this, SetPaidDateButton, "Setze Bezahltdatum", 226, y, 76));
  y = row(AmountGroup, "Rechnungsbetrag");
  m_amountEdit = static_cast<QLineEdit*>(add(PlaceControl<QLineEdit>(this, AmountEdit, 10, y, 96, 12)));
  m_amountEdit->setAlignment(Qt::AlignRight);
  add(Button(this, SetAmountButton, "Setze Bezahltbetrag", 226, y, 76));
  y = row(PaymentGroup, "Bezahlt Über ...");
  m_method = static_cast<QComboBox*>(add(PlaceControl<QComboBox>(this, PaymentCombo, 10, y - 1, 210, 14)));
  for (const char* m : kPaymentMethods) m_method->addItem(QString::fromUtf8(m));
  add(Button(this, SetPaymentButton, "Setze Bezahltüber", 226, y, 76));
  // Frame id 0 stands in no hide list: the remark, e-mail and salutation rows are kept for each
  // document type.
  y = row(0, "Anmerkung");
  m_remarkEdit = static_cast<QLineEdit*>(add(PlaceControl<QLineEdit>(this, RemarkEdit, 10, y, 210, 12)));
  add(Button(this, SetRemarkButton, "Setze Anmerkung", 226, y, 76));
  y = row(0, "E-Mail Adresse");
  m_emailEdit = static_cast<QLineEdit*>(add(PlaceControl<QLineEdit>(this, EmailEdit, 10, y, 210, 12)));
  add(Button(this, SetEmailButton, "Setze E-Mail", 226, y, 76));
  y = row(CancelGroup, "Rechnungsstorno");
  m_cancelledBox =
      static_cast<QCheckBox*>(add(PlaceControl<QCheckBox>(this, CancelledCheck, 10, y + 1, 210, 10)));
  m_cancelledBox->setText(QString::fromUtf8("Rechnung wird Storniert"));
  add(Button(this, SetCancellationButton, "Setze Stornostatus", 226, y, 76));
  y = row(0, "Persönliche Anrede");
  auto* salutation = add(PlaceControl<QLabel>(this, SalutationText, 10, y + 1, 292, 10));
  salutation->setCursor(Qt::PointingHandCursor);
  salutation->installEventFilter(this);
  // The seventh frame runs from 184 to 212, so y goes from 197 to 217, just below it. The two
  // buttons form a row of their own and so move up with the others when rows are hidden.
  y += 20;
  m_rows.push_back({Button(this, DeleteButton, "Lösche Dokument(e)", 4, y, 80),
                   Button(this, CloseButton, "Beenden", 246, y, 60)});
  setFixedSize(DluSize(310, y + 18));

  m_paidDateEdit->installEventFilter(this);
  auto on = [this](int id, void (CDocStatus::*handler)()) {
    connect(Child<QPushButton>(this, id), &QPushButton::clicked, this,
            [this, handler] { (this->*handler)(); });
  };
  on(SetPaidDateButton, &CDocStatus::OnSetPaidDate);
  on(SetAmountButton, &CDocStatus::OnSetAmount);
  on(SetPaymentButton, &CDocStatus::OnSetPaymentMethod);
  on(SetRemarkButton, &CDocStatus::OnSetRemark);
  on(SetEmailButton, &CDocStatus::OnSetEmail);
  on(SetCancellationButton, &CDocStatus::OnSetCancellation);
  on(CloseButton, &CDocStatus::OnClose);
  // This and the next button only change the edit; nothing is stored until the set button is
  // pressed. An emptied edit is then stored as 0, not paid.
  connect(Child<QPushButton>(this, TodayButton), &QPushButton::clicked, this, [this] {
    int date = 0, time = 0;
    GetNowDateTime(date, time);
    m_paidDateEdit->setText(QString::fromStdString(FormatDateText(date, 0)));
  });
  connect(Child<QPushButton>(this, NotPaidButton), &QPushButton::clicked, this,
          [this] { m_paidDateEdit->clear(); });
  // The dialog deletes nothing itself, it only emits the signal. It then ends as rejected, even if
  // fields were written before.
  connect(Child<QPushButton>(this, DeleteButton), &QPushButton::clicked, this, [this] {
    emit deleteAsked();
    m_escaping = true;
    QDialog::reject();
  });
  FollowTheScreen(this);
}

int CDocStatus::exec() {
  OnInitDialog();
  return QDialog::exec();
}

void CDocStatus::OnInitDialog() {
  m_changed = false;
  const DocumentRecord& d = m_document;
  m_paidDate = FormatDateText(d.BEZAM, 0);
  m_amount = FormatAmount(d.EBETRAG, AmountDecimals);
  m_paymentMethod = d.BEZAHLTU;
  m_remark = d.AMERKUNG;
  m_email = d.EMAIL;
  m_cancelled = d.STORNO != 0;
  m_salutation = d.PERSANREDE;
  UpdateData(false);
  auto hide = [this](std::initializer_list<int> ids) {
    for (int id : ids)
      if (QWidget* w = Child<QWidget>(this, id)) w->hide();
  };
  // An invoice keeps all rows. A dunning letter loses amount and cancellation; any other type also
  // loses paid date and payment method.
  const int type = d.DOCTYPE;
  if (type != kInvoice) {
    hide(kAmountRow);
    hide(kCancelRow);
  }
  const bool paidDate = type == kInvoice || IsDunningLetterType(type);
  if (!paidDate) {
    hide(kPaidDateRow);
    hide(kMethodRow);
  }
  // The rows a type has stand together.
  int gap = 0;
  // gap is the height of the hidden rows so far. For a dunning letter the payment, remark and
  // e-mail rows move up by one pitch, the salutation and the buttons by two, and the dialog gets
  // two pitches shorter.
  for (const std::vector<QWidget*>& r : m_rows) {
    bool shown = false;
    // isHidden() and not isVisible(): the dialog is not on screen yet, so isVisible() would be
    // false for each control and every row would count as hidden.
    for (QWidget* w : r) shown = shown || !w->isHidden();
    if (!shown) {
      gap += DluSize(0, kRowPitch).height();
      continue;
    }
    for (QWidget* w : r) w->move(w->x(), w->y() - gap);
  }
  setFixedSize(width(), height() - gap);
  // Not the paid date: its focus opens the date picker.
  QWidget* first = Child<QWidget>(this, paidDate ? SetPaidDateButton : RemarkEdit);
  first->setFocus();
}

// Moves all fields at once: true reads the controls into the members as typed, unchecked; false
// overwrites the controls, including text not yet set. The salutation is only shown, never read
// back.
void CDocStatus::UpdateData(bool fromControls) {
  if (fromControls) {
    m_paidDate = m_paidDateEdit->text().toStdString();
    m_amount = m_amountEdit->text().toStdString();
    m_paymentMethod = m_method->currentIndex();
    m_remark = m_remarkEdit->text().toStdString();
    m_email = m_emailEdit->text().toStdString();
    m_cancelled = m_cancelledBox->isChecked();
    return;
  }
  m_paidDateEdit->setText(QString::fromStdString(m_paidDate));
  m_amountEdit->setText(QString::fromStdString(m_amount));
  // A code outside the list, such as the 77 that PaidBySlip replaces by the default method, leaves
  // the combo without a selection.
  m_method->setCurrentIndex(m_paymentMethod >= 0 && m_paymentMethod < m_method->count() ? m_paymentMethod : -1);
  m_remarkEdit->setText(QString::fromStdString(m_remark));
  m_emailEdit->setText(QString::fromStdString(m_email));
  m_cancelledBox->setChecked(m_cancelled);
  Child<QLabel>(this, SalutationText)->setText(QString::fromStdString(m_salutation));
}

void CDocStatus::OnSetPaidDate() {
  UpdateData(true);
  const std::string text = Trim(m_paidDate);
  // Empty text skips the parser and gives 0, the value for an unpaid invoice, so only text that
  // was typed can be refused below.
  const int date = text.empty() ? 0 : ParseDateText(text);
  // A typing error must not turn a paid invoice into an open one.
  if (!text.empty() && date < 19000101) {
    Refuse("Das Datum '" + text + "' ist kein gültiges Datum!");
    return;
  }
  ShowFailure(UpdateDocumentField(m_documentId, "BEZAM", std::to_string(date)));
  Stored();
}

void CDocStatus::OnSetAmount() {
  UpdateData(true);
  // The amount as the dialog shows it or as typed here, the German way or with a point.
  std::optional<double> amount = ReadTypedAmount(m_amount);
  // This tests whether a number was read, not its value, so an amount of 0 passes.
  if (!amount) {
    Refuse("Der Wert '" + m_amount + "' im Feld 'EBETRAG' ist keine gültige Zahl!");
    return;
  }
  // The stored text is made from the number, not from m_amount, which may be in German notation
  // such as 12,50.
  ShowFailure(UpdateDocumentField(m_documentId, "EBETRAG", FormatFixed(*amount, AmountDecimals)));
  Stored();
}

void CDocStatus::OnSetPaymentMethod() {
  UpdateData(true);
  ShowFailure(UpdateDocumentField(m_documentId, "BEZAHLTU", std::to_string(m_paymentMethod)));
  Stored();
}

void CDocStatus::OnSetRemark() {
  UpdateData(true);
  // Texts go through SqlQuoted, while the numeric fields pass their digits bare.
  ShowFailure(UpdateDocumentField(m_documentId, "AMERKUNG", SqlQuoted(m_remark)));
  Stored();
}

void CDocStatus::OnSetEmail() {
  UpdateData(true);
  ShowFailure(UpdateDocumentField(m_documentId, "EMAIL", SqlQuoted(m_email)));
  Stored();
}

void CDocStatus::OnSetCancellation() {
  UpdateData(true);
  ShowFailure(UpdateDocumentField(m_documentId, "STORNO", m_cancelled ? "1" : "0"));
  // A cancelled invoice is no longer dunned; one taken back starts again from no dunning.
  ShowFailure(UpdateDocumentField(m_documentId, "MAHNUNG", "0"));
  Stored();
}

void CDocStatus::OnPaidDateFocus() {
  UpdateData(true);
  // exec() below runs its own event loop, in which another queued focus call can arrive; the flag
  // keeps that from opening a second picker.
  if (m_pickerOpen) return;
  m_pickerOpen = true;
  CMyDatum picker(this);
  picker.m_date = ParseDateText(Trim(m_paidDate));
  picker.m_position = m_paidDateEdit->mapToGlobal(QPoint(0, 0));
  if (picker.exec() == QDialog::Accepted)
    m_paidDateEdit->setText(QString::fromStdString(FormatDateText(picker.m_date, 0)));
  m_pickerOpen = false;
  // Moves the focus off the date edit, so that the next click into it is a new focus event and
  // opens the picker again. The picked date still has to be set.
  Child<QWidget>(this, SetPaidDateButton)->setFocus();
}

void CDocStatus::OnClose() {
  if (m_changed) {
    // Cleared before accept(), so a close event arriving meanwhile passes the test in closeEvent
    // instead of leading back here.
    m_changed = false;
    accept();
    return;
  }
  m_escaping = true;
  QDialog::reject();
}

// Cancel affects only the dialog's result: fields already written stay written.
void CDocStatus::reject() {
  // Escape ends with Cancel; the close box closes as "Beenden" does.
  m_escaping = true;
  QDialog::reject();
}

void CDocStatus::closeEvent(QCloseEvent* event) {
  if (!m_escaping && m_changed) {
    // QDialog's own handler would call reject(). Ignoring the event and going through OnClose ends
    // a dialog with changes as accepted.
    event->ignore();
    OnClose();
    return;
  }
  QDialog::closeEvent(event);
}

bool CDocStatus::eventFilter(QObject* watched, QEvent* event) {
  // The picker is opened by a queued call, after the focus event has been handled, because its
  // exec() blocks until it is closed. The event itself goes on to the edit as usual.
  if (watched == m_paidDateEdit && event->type() == QEvent::FocusIn) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // The focus coming back with the window (after the picker) opens no second picker.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
      QMetaObject::invokeMethod(this, [this] { OnPaidDateFocus(); }, Qt::QueuedConnection);
  } else if (watched->objectName() == QString::number(SalutationText) &&
             event->type() == QEvent::MouseButtonRelease) {
    // The salutation has no set button; a click explains how to change it through the address
    // database.
    ShowMessage(
        "Diesen Eintrag können sie ändern indem Sie:\n\n1.) Den Eintrag in der Adressdatenbank "
        "entsprechend abändern und speichern.(Ein Klick auf das inverse 'B')\n2.) Über einen "
        "Klick auf das Fragezeichen, den Datensatz neu einlesen.\n3.) Ein Klick auf den "
        "Adresseintrag in der Liste.\n4.) Speichere Veränderung F4.");
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace kalvo
