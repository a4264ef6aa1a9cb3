#include "app/ui/CKonditionen.h"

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

namespace kalvo {
namespace {

enum Kind { Label, Edit, Combo, Radio, Check, Button, Frame };

struct ControlRow {
  int id;
  Kind kind;
  const char* caption;
  int x, y, w, h;
};

// Every field sits in a frame with its label and, where it has one, its unit. The units are
// those of the dialog template, the left column widened so its labels, units and button 1399 fit.
const ControlRow kControls[] = {
    {1116, Frame, "", 4, 4, 190, 18},    {1326, Label, "Rabatt:", 8, 9, 54, 10},
    {1009, Edit, "", 64, 7, 36, 12},     {1325, Label, "Angabe in %", 102, 9, 56, 10},
    {1117, Frame, "", 4, 24, 190, 18},   {1327, Label, "Skonto:", 8, 29, 54, 10},
    {1011, Edit, "", 64, 27, 36, 12},    {1328, Label, "Angabe in %", 102, 29, 56, 10},
    {1339, Combo, "", 64, 27, 90, 60},
    {1119, Frame, "", 4, 44, 190, 18},   {1329, Label, "Zahlungsziel:", 8, 49, 54, 10},
    {1010, Edit, "", 64, 47, 36, 12},    {1330, Label, "Angabe in Tagen", 102, 49, 56, 10},
    {1118, Frame, "", 4, 64, 190, 18},   {1331, Label, "Bezahlung über:", 8, 69, 54, 10},
    {1013, Combo, "", 64, 67, 126, 80},
    {1091, Frame, "", 4, 84, 190, 18},   {1332, Label, "UID:", 8, 89, 54, 10},
    {1024, Edit, "", 64, 87, 126, 12},
    {1237, Frame, "", 4, 104, 190, 18},  {1333, Label, "Referenz:", 8, 109, 54, 10},
    {1025, Edit, "", 64, 107, 62, 12},   {1399, Button, "Letze gel. DokNr", 128, 107, 62, 12},
    {1103, Frame, "", 200, 4, 150, 18},  {1334, Label, "Gültigkeit:", 204, 9, 50, 10},
    {1028, Edit, "", 256, 7, 36, 12},    {1335, Label, "Angabe in Tagen", 294, 9, 55, 10},
    {1023, Combo, "", 256, 27, 92, 80},  {0, Label, "Versand:", 204, 29, 50, 10},
    {1336, Frame, "", 200, 44, 150, 18}, {1242, Label, "Bearbeiter:", 204, 49, 50, 10},
    {1026, Edit, "", 256, 47, 90, 12},
    {1243, Frame, "", 200, 64, 150, 18}, {1337, Label, "Produktzeilen:", 204, 69, 50, 10},
    {1208, Radio, "1", 256, 68, 22, 10}, {1209, Radio, "2", 282, 68, 22, 10},
    {1211, Radio, "3", 308, 68, 22, 10},
    {1120, Frame, "", 200, 84, 150, 18}, {1369, Label, "", 204, 89, 4, 10},
    {1368, Check, "Bruttobetragsrechnung", 210, 88, 136, 10},
    {1, Button, "OK", 236, 126, 50, 14}, {2, Button, "Abbrechen", 292, 126, 56, 14},
};

const char* const kPaymentMethods[] = {
    "Geldinst. mit Zahlschein", "Geldinst. ohne Zahlschein", "Bar", "Scheck",
    "Bankomat Maestro", "Quick Maestro", "Kreditkarte", "PayBox", "Bankeinzug",
    "Belastungsanzeige", "Vorkasse", "PayPal"};
const char* const kDispatchWays[] = {"Persönlich", "Post", "Posvarra (Schwarz/Weiß)", "E-Mail", "SMS",
                                     "Fax", "Posvarra (Farbe)", "Posvarra (Einschreiben)",
                                     "Posvarra (Farbe & Einschreiben)"};
const char* const kDunningStages[] = {"ERINNERUNG", "MAHNUNG", "2. MAHNUNG"};

struct TextField {
  int id;
  std::string CKonditionen::*member;
};
const TextField kTexts[] = {
    {1009, &CKonditionen::m_strDiscount},  {1011, &CKonditionen::m_strSkonto},
    {1010, &CKonditionen::m_strPaymentTerm}, {1024, &CKonditionen::m_strVatId},
    {1025, &CKonditionen::m_strReference}, {1028, &CKonditionen::m_strValidity},
    {1026, &CKonditionen::m_strClerk},
};

// Groups hidden for a type, as the dialog opens.
const std::initializer_list<int> kGross = {1120, 1369, 1368};
const std::initializer_list<int> kValidity = {1334, 1103, 1028};
const std::initializer_list<int> kDiscount = {1326, 1009, 1116, 1325};
const std::initializer_list<int> kSkonto = {1327, 1011, 1117, 1328};
const std::initializer_list<int> kTerm = {1329, 1119, 1010, 1330};
const std::initializer_list<int> kPayment = {1331, 1118, 1013};
const std::initializer_list<int> kVatId = {1332, 1091, 1024};
const std::initializer_list<int> kRowLines = {1335, 1243, 1337, 1208, 1209, 1211};
const std::initializer_list<int> kReference = {1333, 1237, 1025};
const std::initializer_list<int> kClerk = {1242, 1336, 1026};

}  // namespace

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
    if (c.kind == Frame) w->lower();
  }
  for (const char* p : kPaymentMethods) qobject_cast<QComboBox*>(Control(1013))->addItem(QString::fromUtf8(p));
  for (const char* d : kDispatchWays) qobject_cast<QComboBox*>(Control(1023))->addItem(QString::fromUtf8(d));
  for (const char* s : kDunningStages) qobject_cast<QComboBox*>(Control(1339))->addItem(s);
  Control(1399)->setToolTip("Letze gel. DokNr");
  qobject_cast<QPushButton*>(Control(1))->setDefault(true);
  connect(qobject_cast<QPushButton*>(Control(1)), &QPushButton::clicked, this, &CKonditionen::accept);
  connect(qobject_cast<QPushButton*>(Control(2)), &QPushButton::clicked, this, &QDialog::reject);
  connect(qobject_cast<QCheckBox*>(Control(1368)), &QCheckBox::clicked, this,
          [this] { OnGrossModeClicked(); });
  connect(qobject_cast<QPushButton*>(Control(1399)), &QPushButton::clicked, this,
          [this] { OnLastDocumentNumber(); });
}

QWidget* CKonditionen::Control(int id) const { return findChild<QWidget*>(QString::number(id)); }

void CKonditionen::UpdateData(bool fromControls) {
  for (const TextField& t : kTexts) {
    auto* edit = qobject_cast<QLineEdit*>(Control(t.id));
    if (fromControls)
      this->*t.member = edit->text().toStdString();
    else
      edit->setText(QString::fromStdString(this->*t.member));
  }
  auto* payment = qobject_cast<QComboBox*>(Control(1013));
  auto* dispatch = qobject_cast<QComboBox*>(Control(1023));
  auto* stage = qobject_cast<QComboBox*>(Control(1339));
  auto* gross = qobject_cast<QCheckBox*>(Control(1368));
  QRadioButton* radios[] = {qobject_cast<QRadioButton*>(Control(1208)),
                            qobject_cast<QRadioButton*>(Control(1209)),
                            qobject_cast<QRadioButton*>(Control(1211))};
  if (fromControls) {
    m_nPaymentMethod = payment->currentIndex();
    m_nDispatchWay = dispatch->currentIndex();
    m_nDunningStage = stage->currentIndex();
    m_bGrossMode = gross->isChecked() ? 1 : 0;
    m_nItemRowLines = -1;
    for (int i = 0; i < 3; ++i)
      if (radios[i]->isChecked()) m_nItemRowLines = i;
  } else {
    payment->setCurrentIndex(m_nPaymentMethod);
    dispatch->setCurrentIndex(m_nDispatchWay);
    stage->setCurrentIndex(m_nDunningStage);
    gross->setChecked(m_bGrossMode != 0);
    for (int i = 0; i < 3; ++i) {
      radios[i]->setAutoExclusive(false);
      radios[i]->setChecked(i == m_nItemRowLines);
      radios[i]->setAutoExclusive(true);
    }
  }
}

bool CKonditionen::OnInitDialog() {
  UpdateData(false);
  qobject_cast<QLabel*>(Control(1329))->setText("Zahlungsziel:");
  qobject_cast<QLabel*>(Control(1330))->setText("Angabe in Tagen");
  qobject_cast<QLabel*>(Control(1327))->setText("Skonto:");
  Control(1339)->hide();
  const int type = m_nDocumentType;
  // A term of more than two years is a stale value; the manual dunning letter keeps a date here.
  if (type != kManualDunning && LeadingInteger(m_strPaymentTerm) > 730) {
    m_strPaymentTerm = "0";
    qobject_cast<QLineEdit*>(Control(1010))->setText("0");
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
      hide({1335});
      if (type == kManualDunning) {
        qobject_cast<QLabel*>(Control(1329))->setText("Rechn.datum:");
        qobject_cast<QLabel*>(Control(1330))->setText("Format:jjjjmmtt");
        qobject_cast<QLabel*>(Control(1327))->setText("Mahnstufe:");
        Control(1327)->show();
        Control(1339)->show();
        hide({1011, 1328});
        qobject_cast<QComboBox*>(Control(1339))->setCurrentIndex(m_nDunningStage);
      }
      break;
    case kDeliveryNote:
      hide(kPayment);
      [[fallthrough]];
    case kDunning1:
    case kDunning2:
    case kDunning3:
      hide(kGross);
      hide(kValidity);
      hide({1335});
      hide(kDiscount);
      hide(kSkonto);
      hide(kTerm);
      break;
    case kLetter:
      hide({1399});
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
      if (IsCorrespondenceType(type)) {
        hide(kReference);
        hide(kClerk);
      }
      break;
    default:
      break;
  }
  return true;
}

void CKonditionen::OnGrossModeClicked() {
  UpdateData(true);
  UpdateData(false);
}

void CKonditionen::OnLastDocumentNumber() {
  UpdateData(true);
  m_strReference = m_strLastDocumentLabel;
  UpdateData(false);
}

int CKonditionen::exec() {
  OnInitDialog();
  return QDialog::exec();
}

void CKonditionen::accept() {
  UpdateData(true);
  QDialog::accept();
}

}  // namespace kalvo
