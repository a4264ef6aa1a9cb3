/*
 * Lets the user enter a from and a to date as six whole numbers and choose which document date the
 * period limits. The caller sets the numbers and m_dateKind first, then exec() copies them into
 * the controls. OK reads the controls back, and the dialog closes only when each field parses and
 * both dates exist. m_fields is written while reading, before the dates are checked, so a caller
 * may use Fields() only after exec() returned Accepted.
 */
#include "app/ui/overview/CZeitraum.h"

#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <tuple>

#include "core/DateHelpers.h"
#include "core/MessageBox.h"
#include "core/ui/DialogUnits.h"
#include "platform/Decimal.h"
#include "core/ui/ScreenOrder.h"

namespace kalvo {
namespace {

// The pointer to member ties a control id to its number in PeriodFields, so one loop can create
// the six fields and another fill or read them.
struct FieldRow {
  int id;
  int PeriodFields::*member;
  int x, y, w;
};
// The order counts: UpdateData reads in it, so of several unreadable fields the topmost, leftmost
// one is reported.
const FieldRow kFields[] = {
    {CZeitraum::FromYearEdit, &PeriodFields::fromYear, 40, 18, 30},
    {CZeitraum::FromMonthEdit, &PeriodFields::fromMonth, 74, 18, 20},
    {CZeitraum::FromDayEdit, &PeriodFields::fromDay, 98, 18, 20},
    {CZeitraum::ToYearEdit, &PeriodFields::toYear, 40, 36, 30},
    {CZeitraum::ToMonthEdit, &PeriodFields::toMonth, 74, 36, 20},
    {CZeitraum::ToDayEdit, &PeriodFields::toDay, 98, 36, 20},
};

}  // namespace

CZeitraum::CZeitraum(QWidget* parent) : QDialog(parent) {
  setObjectName("187");
  setWindowTitle(QString::fromUtf8("Anzeigezeitraum"));
  setFont(DialogFont());
  for (auto [text, x, w] : {std::tuple{"Jahr", 40, 30}, {"Monat", 74, 22}, {"Tag", 98, 20}})
    PlaceControl<QLabel>(this, 0, x, 6, w, 10)->setText(text);
  PlaceControl<QLabel>(this, 0, 6, 20, 32, 10)->setText("Von:");
  PlaceControl<QLabel>(this, 0, 6, 38, 32, 10)->setText("Bis:");
  for (const FieldRow& f : kFields) {
    auto* edit = PlaceControl<QLineEdit>(this, f.id, f.x, f.y, f.w, 12);
    // This only limits typing: 12000 passes here as a year and is refused by CheckDates on OK.
    edit->setValidator(new QIntValidator(0, 99999, edit));
  }
  auto* group = PlaceControl<QGroupBox>(this, 0, 4, 54, 200, 34);
  group->setTitle("");
  // Both radio buttons are placed on the dialog itself, the group box being just a frame around
  // them. Qt keeps buttons of one parent exclusive.
  auto* byDoc = PlaceControl<QRadioButton>(this, DocumentDateRadio, 10, 60, 190, 10);
  byDoc->setText(QString::fromUtf8("Beschränkt auf das Dokument Datum"));
  auto* byPaid = PlaceControl<QRadioButton>(this, PaidDateRadio, 10, 74, 190, 10);
  byPaid->setText(QString::fromUtf8("Beschränkt auf das 'bezahlt am' Datum"));
  auto* ok = PlaceControl<QPushButton>(this, OkButton, 96, 94, 50, 14);
  ok->setText("OK");
  ok->setDefault(true);
  auto* cancel = PlaceControl<QPushButton>(this, CancelButton, 152, 94, 52, 14);
  cancel->setText("Abbrechen");
  setFixedSize(DluSize(210, 114));
  connect(ok, &QPushButton::clicked, this, [this] {
    if (UpdateData(true)) accept();
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  FollowTheScreen(this);
}

void CZeitraum::SetFields(const PeriodFields& fields) { m_fields = fields; }

// The controls are filled here and not in the constructor, because SetFields and m_dateKind are
// set in between.
int CZeitraum::exec() {
  UpdateData(false);
  return QDialog::exec();
}

namespace {

// A date that does not exist would be stored and leave the overview empty. False (with the
// field focused and a message) for the first such date.
bool CheckDates(QDialog& dialog, const PeriodFields& fields) {
  struct DateFields {
    int year, month, day;
    int yearId, monthId, dayId;
  };
  const DateFields dates[] = {
      {fields.fromYear, fields.fromMonth, fields.fromDay, CZeitraum::FromYearEdit,
       CZeitraum::FromMonthEdit, CZeitraum::FromDayEdit},
      {fields.toYear, fields.toMonth, fields.toDay, CZeitraum::ToYearEdit, CZeitraum::ToMonthEdit,
       CZeitraum::ToDayEdit}};
  for (const DateFields& d : dates) {
    std::string message;
    int id = 0;
    // The order of the tests matters: DaysInMonth is asked only once year and month are in range.
    // For 29.2.2023 the first two tests pass, the third finds 29 > 28 and the message names 1 to
    // 28.
    if (d.year < 0 || d.year > 9999) {
      message = "Bitte geben Sie ein Jahr von 0 bis 9999 ein.", id = d.yearId;
    } else if (d.month < 1 || d.month > 12) {
      message = "Bitte geben Sie einen Monat von 1 bis 12 ein.", id = d.monthId;
    } else if (d.day < 1 || d.day > DaysInMonth(d.year, d.month)) {
      message = "Bitte geben Sie einen Tag von 1 bis " +
                std::to_string(DaysInMonth(d.year, d.month)) + " ein.";
      id = d.dayId;
    }
    if (message.empty()) continue;
    ShowMessage(message);
    // Controls are found by object name, which is the id as text.
    auto* edit = dialog.findChild<QLineEdit*>(QString::number(id));
    edit->setFocus();
    edit->selectAll();
    return false;
  }
  return true;
}

}  // namespace

bool CZeitraum::UpdateData(bool fromControls) {
  for (const FieldRow& f : kFields) {
    auto* edit = findChild<QLineEdit*>(QString::number(f.id));
    if (!fromControls) {
      edit->setText(QString::number(m_fields.*f.member));
      continue;
    }
    const std::string text = edit->text().trimmed().toStdString();
    // A number with a decimal point, such as 7.5, can parse as a decimal, so the point is looked
    // for separately.
    if (!ParseDecimal(text) || text.find('.') != std::string::npos) {
      ShowMessage("Bitte geben Sie eine ganze Zahl ein.");
      edit->setFocus();
      edit->selectAll();
      return false;
    }
    m_fields.*f.member = int(LeadingInteger(text));
  }
  // The dates are checked after the loop, since the last valid day depends on the year and month
  // as well.
  if (fromControls && !CheckDates(*this, m_fields)) return false;
  auto* byDoc = findChild<QRadioButton*>(QString::number(DocumentDateRadio));
  auto* byPaid = findChild<QRadioButton*>(QString::number(PaidDateRadio));
  if (fromControls) {
    // Reached only when all checks have passed, so a refused OK leaves m_dateKind as it was.
    m_dateKind = byPaid->isChecked() ? 1 : 0;
  } else {
    (m_dateKind == 1 ? byPaid : byDoc)->setChecked(true);
  }
  return true;
}

}  // namespace kalvo
