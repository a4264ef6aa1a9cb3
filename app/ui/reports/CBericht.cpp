/*
 * Asks for the title and the starting month and year of a twelve-month report. The constructor
 * only places the controls; each exec fills them from the public fields, and OK writes the choices
 * back before the dialog closes. The caller therefore sets the fields before exec and reads them
 * after it.
 */
#include "app/ui/reports/CBericht.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/DateHelpers.h"
#include "core/config/ConfigValues.h"
#include "core/ui/DialogUnits.h"
#include "core/ui/ScreenOrder.h"

namespace kalvo {
namespace {

// In 2024 the box offers 2015 to 2029, and index 9 is the current year.
constexpr int kYearsBefore = 9;
constexpr int kYearCount = 15;

QLabel* Text(QWidget* parent, const char* text, int x, int y, int w) {
  auto* label = PlaceControl<QLabel>(parent, 0, x, y, w, 10);
  label->setText(QString::fromUtf8(text));
  return label;
}

}  // namespace

CBericht::CBericht(QWidget* parent) : QDialog(parent) {
  setObjectName("215");
  setWindowTitle("Bericht");
  setFont(DialogFont());
  Text(this, "Titel:", 7, 9, 40);
  m_titleEdit = PlaceControl<QLineEdit>(this, 1373, 50, 7, 150, 13);
  Text(this, "Monat:", 7, 28, 40);
  m_monthBox = PlaceControl<QComboBox>(this, 1371, 50, 26, 70, 14);
  Text(this, "Jahr:", 128, 28, 22);
  m_yearBox = PlaceControl<QComboBox>(this, 1372, 150, 26, 50, 14);
  Text(this, "Anzeigezeitraum:", 7, 47, 60);
  Text(this, "12 Monate", 7, 58, 60);
  m_comparisonBox = PlaceControl<QCheckBox>(this, 1374, 100, 52, 100, 12);
  m_comparisonBox->setText("Vorjahresvergleich");
  auto* ok = PlaceControl<QPushButton>(this, 1, 96, 76, 50, 14);
  ok->setText("OK");
  ok->setDefault(true);
  auto* cancel = PlaceControl<QPushButton>(this, 2, 150, 76, 50, 14);
  cancel->setText("Abbrechen");
  setFixedSize(DluSize(208, 97));
  // OK goes through the override that stores the choices; Cancel skips it, so the fields keep
  // their values.
  connect(ok, &QPushButton::clicked, this, &CBericht::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  FollowTheScreen(this);
}

void CBericht::OnInitDialog() {
  int today = 0, now = 0;
  GetNowDateTime(today, now);
  const int year = today / 10000;
  m_monthBox->clear();
  for (const std::string& name : Config().monthNamesLong)
    m_monthBox->addItem(QString::fromStdString(name));
  // The twelve months offered first end with the current one: a period starting in the
  // current month of the year before would leave this month's invoices out.
  const int current = std::clamp(today / 100 % 100, 1, 12);
  // The index counts from 0, so the current month's number selects the month after it. June 2024
  // gives index 6, July, with the year 2023 chosen below; December wraps to January of the current
  // year.
  m_monthBox->setCurrentIndex(current % 12);
  m_firstYear = year - kYearsBefore;
  m_yearBox->clear();
  for (int y = m_firstYear; y < m_firstYear + kYearCount; ++y)
    m_yearBox->addItem(QString::asprintf("%04d", y));
  m_yearBox->setCurrentIndex(current == 12 ? kYearsBefore : kYearsBefore - 1);
  m_titleEdit->setText(QString::fromStdString(m_title));
  m_comparisonBox->setChecked(m_comparison != 0);
  // A hidden box keeps its check mark, so accept still stores the value the caller passed in.
  m_comparisonBox->setVisible(m_reportKind < 23 || m_reportKind > 26);
}

int CBericht::exec() {
  OnInitDialog();
  return QDialog::exec();
}

void CBericht::accept() {
  m_month = m_monthBox->currentIndex() + 1;
  m_year = m_firstYear + m_yearBox->currentIndex();
  m_title = m_titleEdit->text().toStdString();
  m_comparison = m_comparisonBox->isChecked() ? 1 : 0;
  QDialog::accept();
}

}  // namespace kalvo
