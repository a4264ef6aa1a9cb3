/*
 * Shows the payment terms and options of a document in a fixed dialog built from a table of
 * controls. The caller fills the members and the document type, then calls exec, which writes the
 * members into the controls and hides the groups that do not apply to the type. OK reads the
 * controls back before the dialog closes. The gross check box and the last-number button read them
 * back too, so members may have changed even after a cancel, and the result of exec decides
 * whether to use them. Control ids double as object names and tie the tables to the widgets.
 */
#include "app/ui/editor/CKonditionen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/Vocabulary.h"
#include "core/ui/DialogUnits.h"
#include "platform/Decimal.h"
#include "core/ui/ScreenOrder.h"

namespace kalvo {
namespace {

using CK = CKonditionen;

// Selects the widget class the constructor creates for a row.
enum Kind { Label, Edit, Combo, Radio, Check, Button, Frame };

// Position and size are in dialog units, not pixels. The id becomes the object name; a row with id
// 0 gets none, so Control cannot find it and no group can hide it. The caption is UTF-8 and is
// used by labels, radios, check boxes and buttons only.
struct ControlRow {
  int id;
  Kind kind;
  const char* caption;
  int x, y, w, h;
};

// Every field sits in a frame with its label and, where it has one, its unit. The units are
// those of the dialog template, the left column widened so its labels, units and the last-number
// button fit.
const ControlRow kControls[] = {
    {CK::DiscountFrame, Frame, "", 4, 4, 190, 18},
    {CK::DiscountLabel, Label, "Rabatt:", 8, 9, 54, 10},
    {CK::DiscountEdit, Edit, "", 64, 7, 36, 12},
    {CK::DiscountUnit, Label, "Angabe in %", 102, 9, 56, 10},
    {CK::SkontoFrame, Frame, "", 4, 24, 190, 18},
    {CK::SkontoLabel, Label, "Skonto:", 8, 29, 54, 10},
    {CK::SkontoEdit, Edit, "", 64, 27, 36, 12},
    {CK::SkontoUnit, Label, "Angabe in %", 102, 29, 56, 10},
    {CK::DunningStageCombo, Combo, "", 64, 27, 90, 60},
    {CK::TermFrame, Frame, "", 4, 44, 190, 18},
    {CK::TermLabel, Label, "Zahlungsziel:", 8, 49, 54, 10},
    {CK::TermEdit, Edit, "", 64, 47, 36, 12},
    {CK::TermUnit, Label, "Angabe in Tagen", 102, 49, 56, 10},
    {CK::PaymentFrame, Frame, "", 4, 64, 190, 18},
    {CK::PaymentLabel, Label, "Bezahlung über:", 8, 69, 54, 10},
    {CK::PaymentCombo, Combo, "", 64, 67, 126, 80},
    {CK::VatIdFrame, Frame, "", 4, 84, 190, 18},
    {CK::VatIdLabel, Label, "UID:", 8, 89, 54, 10},
    {CK::VatIdEdit, Edit, "", 64, 87, 126, 12},
    {CK::ReferenceFrame, Frame, "", 4, 104, 190, 18},
    {CK::ReferenceLabel, Label, "Referenz:", 8, 109, 54, 10},
    {CK::ReferenceEdit, Edit, "", 64, 107, 62, 12},
    {CK::LastDocumentButton, Button, "Letze gel. DokNr", 128, 107, 62, 12},
    {CK::ValidityFrame, Frame, "", 200, 4, 150, 18},
    {CK::ValidityLabel, Label, "Gültigkeit:", 204, 9, 50, 10},
    {CK::ValidityEdit, Edit, "", 256, 7, 36, 12},
    {CK::ValidityUnit, Label, "Angabe in Tagen", 294, 9, 55, 10},
    {CK::DispatchCombo, Combo, "", 256, 27, 92, 80},
    {0, Label, "Versand:", 204, 29, 50, 10},
    {CK::ClerkFrame, Frame, "", 200, 44, 150, 18},
    {CK::ClerkLabel, Label, "Bearbeiter:", 204, 49, 50, 10},
    {CK::ClerkEdit, Edit, "", 256, 47, 90, 12},
    {CK::RowLinesFrame, Frame, "", 200, 64, 150, 18},
    {CK::RowLinesLabel, Label, "Produktzeilen:", 204, 69, 50, 10},
    {CK::RowLines1Radio, Radio, "1", 256, 68, 22, 10},
    {CK::RowLines2Radio, Radio, "2", 282, 68, 22, 10},
    {CK::RowLines3Radio, Radio, "3", 308, 68, 22, 10},
    {CK::GrossFrame, Frame, "", 200, 84, 150, 18},
    {CK::GrossSpacer, Label, "", 204, 89, 4, 10},
    {CK::GrossCheck, Check, "Bruttobetragsrechnung", 210, 88, 136, 10},
    {CK::OkButton, Button, "OK", 236, 126, 50, 14},
    {CK::CancelButton, Button, "Abbrechen", 292, 126, 56, 14},
};

// The position in this list is the value kept in m_paymentMethod: "Bar" is 2. Inserting or
// reordering entries would change the meaning of values already held, so add new ones at the end.
const char* const kPaymentMethods[] = {
    "Geldinst. mit Zahlschein", "Geldinst. ohne Zahlschein", "Bar", "Scheck",
    "Bankomat Maestro", "Quick Maestro", "Kreditkarte", "PayBox", "Bankeinzug",
    "Belastungsanzeige", "Vorkasse", "PayPal"};
// The index is kept in m_dispatchWay, so the order matters here as well: "E-Mail" is 3.
const char* const kDispatchWays[] = {"Persönlich", "Post", "Posvarra (Schwarz/Weiß)", "E-Mail", "SMS",
                                     "Fax", "Posvarra (Farbe)", "Posvarra (Einschreiben)",
                                     "Posvarra (Farbe & Einschreiben)"};
// Index 0 to 2 is m_dunningStage.
const char* const kDunningStages[] = {"ERINNERUNG", "MAHNUNG", "2. MAHNUNG"};

// Ties a line edit to the string member it shows, so UpdateData can copy all of them in one loop
// in either direction.
struct TextField {
  int id;
  std::string CKonditionen::*member;
};
// A new text field needs a row here as well as in kControls; without it the field would appear but
// never be filled or read.
const TextField kTexts[] = {
    {CK::DiscountEdit, &CKonditionen::m_discount},   {CK::SkontoEdit, &CKonditionen::m_skonto},
    {CK::TermEdit, &CKonditionen::m_paymentTerm},    {CK::VatIdEdit, &CKonditionen::m_vatId},
    {CK::ReferenceEdit, &CKonditionen::m_reference}, {CK::ValidityEdit, &CKonditionen::m_validity},
    {CK::ClerkEdit, &CKonditionen::m_clerk},
};

// Groups hidden for a type, as the dialog opens.
const std::initializer_list<int> kGross = {CK::GrossFrame, CK::GrossSpacer, CK::GrossCheck};
// The unit label is not in this group. It is hidden by name or along with the row lines, so hiding
// the validity fields alone would leave it standing.
const std::initializer_list<int> kValidity = {CK::ValidityLabel, CK::ValidityFrame, CK::ValidityEdit};
const std::initializer_list<int> kDiscount = {CK::DiscountLabel, CK::DiscountEdit, CK::DiscountFrame,
                                              CK::DiscountUnit};
const std::initializer_list<int> kSkonto = {CK::SkontoLabel, CK::SkontoEdit, CK::SkontoFrame, CK::SkontoUnit};
const std::initializer_list<int> kTerm = {CK::TermLabel, CK::TermFrame, CK::TermEdit, CK::TermUnit};
const std::initializer_list<int> kPayment = {CK::PaymentLabel, CK::PaymentFrame, CK::PaymentCombo};
const std::initializer_list<int> kVatId = {CK::VatIdLabel, CK::VatIdFrame, CK::VatIdEdit};
const std::initializer_list<int> kRowLines = {CK::ValidityUnit,   CK::RowLinesFrame,  CK::RowLinesLabel,
                                              CK::RowLines1Radio, CK::RowLines2Radio, CK::RowLines3Radio};
const std::initializer_list<int> kReference = {CK::ReferenceLabel, CK::ReferenceFrame, CK::ReferenceEdit};
const std::initializer_list<int> kClerk = {CK::ClerkLabel, CK::ClerkFrame, CK::ClerkEdit};

}  // namespace

// The combo boxes are filled here because UpdateData selects by index later, and an index has no
// effect on an empty box.
CKonditionen::CKonditionen(QWidget* parent) : QDialog(parent) {
  setObjectName("199");
  setWindowTitle("Konditionen & Optionen");
  setFont(DialogFont());
  setFixedSize(DluSize(354, 146));
  for (const ControlRow& c : kControls) {
    QWidget* w = nullptr;
    QString caption = QString::fromUtf8(c.caption);
    switch (c.kind) {
      case Label: w = new QLabel(caption, this); break;
      case Edit: w = new QLineEdit(this); break;
      case Combo: w = new QComboBox(this); break;
      case Radio: w = new QRadioButton(caption, this); break;
      case Check: w = new QCheckBox(caption, this); break;
      case Button: {
        auto* b = new QPushButton(caption, this);
        // An auto-default button takes over the Enter key while it has the focus. Turned off for
        // all of them, Enter in a field goes to OK, which is made the default below.
        b->setAutoDefault(false);
        w = b;
        break;
      }
      case Frame: w = new QGroupBox(this); break;
    }
    if (c.id != 0) w->setObjectName(QString::number(c.id));
    QRect r = DluRect(c.x, c.y, c.w, c.h);
    // A combo box's height in the table includes its open list; closed it is one line high.
    if (c.kind == Combo) r.setHeight(std::max(DluSize(0, 12).height(), w->sizeHint().height()));
    w->setGeometry(r);
    // Frames are siblings of the fields, not their parents, so they must lie at the bottom of the
    // stack to leave the fields visible and clickable. Hiding a frame therefore does not hide what
    // stands in it.
    if (c.kind == Frame) w->lower();
  }
  for (const char* p : kPaymentMethods)
    qobject_cast<QComboBox*>(Control(PaymentCombo))->addItem(QString::fromUtf8(p));
  for (const char* d : kDispatchWays)
    qobject_cast<QComboBox*>(Control(DispatchCombo))->addItem(QString::fromUtf8(d));
  for (const char* s : kDunningStages) qobject_cast<QComboBox*>(Control(DunningStageCombo))->addItem(s);
  Control(LastDocumentButton)->setToolTip("Letze gel. DokNr");
  qobject_cast<QPushButton*>(Control(OkButton))->setDefault(true);
  connect(qobject_cast<QPushButton*>(Control(OkButton)), &QPushButton::clicked, this, &CKonditionen::accept);
  connect(qobject_cast<QPushButton*>(Control(CancelButton)), &QPushButton::clicked, this, &QDialog::reject);
  // clicked comes from the user's action and not from setChecked, so writing the state back in the
  // handler does not call it again.
  connect(qobject_cast<QCheckBox*>(Control(GrossCheck)), &QCheckBox::clicked, this,
          [this] { OnGrossModeClicked(); });
  connect(qobject_cast<QPushButton*>(Control(LastDocumentButton)), &QPushButton::clicked, this,
          [this] { OnLastDocumentNumber(); });
  FollowTheScreen(this);
}

QWidget* CKonditionen::Control(int id) const { return findChild<QWidget*>(QString::number(id)); }

// With true the controls are copied into the members, with false the members into the controls.
// The whole set is copied each time, so a caller that changes one member must first read the
// controls or lose what was typed.
void CKonditionen::UpdateData(bool fromControls) {
  for (const TextField& t : kTexts) {
    auto* edit = qobject_cast<QLineEdit*>(Control(t.id));
    if (fromControls)
      this->*t.member = edit->text().toStdString();
    else
      edit->setText(QString::fromStdString(this->*t.member));
  }
  auto* payment = qobject_cast<QComboBox*>(Control(PaymentCombo));
  auto* dispatch = qobject_cast<QComboBox*>(Control(DispatchCombo));
  auto* stage = qobject_cast<QComboBox*>(Control(DunningStageCombo));
  auto* gross = qobject_cast<QCheckBox*>(Control(GrossCheck));
  QRadioButton* radios[] = {qobject_cast<QRadioButton*>(Control(RowLines1Radio)),
                            qobject_cast<QRadioButton*>(Control(RowLines2Radio)),
                            qobject_cast<QRadioButton*>(Control(RowLines3Radio))};
  if (fromControls) {
    m_paymentMethod = payment->currentIndex();
    m_dispatchWay = dispatch->currentIndex();
    m_dunningStage = stage->currentIndex();
    m_grossMode = gross->isChecked() ? 1 : 0;
    // Stays -1 when no radio button is checked; otherwise it is the zero-based index, so the
    // button labelled "2" gives 1.
    m_itemRowLines = -1;
    for (int i = 0; i < 3; ++i)
      if (radios[i]->isChecked()) m_itemRowLines = i;
  } else {
    // An index outside the list leaves nothing selected and is read back as -1.
    payment->setCurrentIndex(m_paymentMethod);
    dispatch->setCurrentIndex(m_dispatchWay);
    stage->setCurrentIndex(m_dunningStage);
    gross->setChecked(m_grossMode != 0);
    for (int i = 0; i < 3; ++i) {
      // An exclusive radio button that is checked cannot be unchecked by itself. Without lifting
      // the rule for a moment, m_itemRowLines = -1 would leave the former choice standing.
      radios[i]->setAutoExclusive(false);
      radios[i]->setChecked(i == m_itemRowLines);
      radios[i]->setAutoExclusive(true);
    }
  }
}

// Runs before each exec. Texts go back to their defaults first, then the type adjusts them. Groups
// hidden for a type are not shown again here, so use one dialog object for one document type.
bool CKonditionen::OnInitDialog() {
  UpdateData(false);
  qobject_cast<QLabel*>(Control(TermLabel))->setText("Zahlungsziel:");
  qobject_cast<QLabel*>(Control(TermUnit))->setText("Angabe in Tagen");
  qobject_cast<QLabel*>(Control(SkontoLabel))->setText("Skonto:");
  // The stage box has the same place as the Skonto field, so only one of the two may be visible.
  Control(DunningStageCombo)->hide();
  // The date of the manual dunning letter, such as 20240115, would read as a number far over 730
  // and be wiped, hence the exception. For other types 730 stays and 731 becomes 0. The edit is
  // set along with the member because UpdateData has already run.
  const int type = m_documentType;
  // A term of more than two years is a stale value; the manual dunning letter keeps a date here.
  if (type != kManualDunning && LeadingInteger(m_paymentTerm) > 730) {
    m_paymentTerm.assign(1, '0');  // not = "0": GCC 12 warns falsely of an overlap there
    qobject_cast<QLineEdit*>(Control(TermEdit))->setText("0");
  }
  auto hide = [this](std::initializer_list<int> ids) {
    for (int id : ids) Control(id)->hide();
  };
  switch (type) {
    case kInvoice:
    case kOrderConfirmation:
    case kProformaInvoice:
    case kManualDunning:
      hide(kValidity);
      hide({ValidityUnit});
      // The letter reuses two rows: the term field takes the invoice date as eight digits, and the
      // Skonto row shows the dunning stage in place of the percentage.
      if (type == kManualDunning) {
        qobject_cast<QLabel*>(Control(TermLabel))->setText("Rechn.datum:");
        qobject_cast<QLabel*>(Control(TermUnit))->setText("Format:jjjjmmtt");
        qobject_cast<QLabel*>(Control(SkontoLabel))->setText("Mahnstufe:");
        Control(SkontoLabel)->show();
        Control(DunningStageCombo)->show();
        hide({SkontoEdit, SkontoUnit});
        qobject_cast<QComboBox*>(Control(DunningStageCombo))->setCurrentIndex(m_dunningStage);
      }
      break;
    // A delivery note loses the payment row and then everything the dunning letters lose; those
    // keep the payment row.
    case kDeliveryNote:
      hide(kPayment);
      [[fallthrough]];
    case kDunning1:
    case kDunning2:
    case kDunning3:
      hide(kGross);
      hide(kValidity);
      hide({ValidityUnit});
      hide(kDiscount);
      hide(kSkonto);
      hide(kTerm);
      break;
    // Letters hide the last-number button, then share the rest with the other types below. The
    // unit label of the validity field goes with kRowLines.
    case kLetter:
      hide({LastDocumentButton});
      [[fallthrough]];
    case kSms:
    case kEmail:
    case kReceipt:
      hide(kGross);
      hide(kDiscount);
      hide(kSkonto);
      hide(kPayment);
      hide(kTerm);
      hide(kVatId);
      hide(kValidity);
      hide(kRowLines);
      // Reference and clerk stay for those of the four types that do not count as correspondence.
      if (IsCorrespondenceType(type)) {
        hide(kReference);
        hide(kClerk);
      }
      break;
    // Types not named above keep every group, the validity fields included.
    default:
      break;
  }
  return true;
}

void CKonditionen::OnGrossModeClicked() {
  UpdateData(true);
  UpdateData(false);
}

// The controls are read first so that text typed but not yet stored survives when all members are
// written back; only the reference is replaced.
void CKonditionen::OnLastDocumentNumber() {
  UpdateData(true);
  m_reference = m_lastDocumentLabel;
  UpdateData(false);
}

// The members and the document type must be set before this call, as the controls are filled from
// them here. Opening the dialog by another way than exec would skip that.
int CKonditionen::exec() {
  OnInitDialog();
  return QDialog::exec();
}

// Reading comes before closing, so the members are up to date when exec returns to the caller.
void CKonditionen::accept() {
  UpdateData(true);
  QDialog::accept();
}

}  // namespace kalvo
