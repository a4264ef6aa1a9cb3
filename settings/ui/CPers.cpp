/*
 * Shows five salutation rules and a read-only preview, and carries the rule texts between the edit
 * fields and m_rules. Controls are found by object name, which is their number as text, so the id
 * tables here tie the layout to the data. A run goes from exec through OnInitDialog, which loads
 * the rules and fills the controls, to accept, reject or OnTestSettings, which set m_result. The
 * opener has to fill m_preview before exec, because the labels are written from it at the start.
 */
#include "settings/ui/CPers.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <iterator>

#include "core/ui/ScreenOrder.h"
#include "settings/PageValues.h"
#include "settings/ui/DialogButtons.h"
#include "settings/ui/FileDialogs.h"

namespace kalvo {
namespace {

// The ids of a rule's fields and of its column button.
struct RuleIds {
  int text, ifText, fields, button;
};
// One entry per rule, in the order of m_rules.rules: the index into this table is also the index
// of the rule and, plus one, its grid row.
constexpr RuleIds kRules[] = {{1283, 1284, 1285, 1286},
                              {1287, 1288, 1289, 1290},
                              {1291, 1292, 1293, 1294},
                              {1295, 1296, 1297, 1298},
                              {1299, 1300, 1301, 1302}};

struct PreviewRow {
  int id;
  const char* variable;
};
constexpr PreviewRow kPreview[] = {
    {1305, "!!PERSANREDE"}, {1014, "!!NAME3"},    {1015, "!!NAME1"},   {1016, "!!NAME2"},
    {1017, "!!STRASSE"},    {1019, "!!ORT"},      {1018, "!!PLZ"},     {1020, "!!LAND"},
    {1028, "!!TITEL"},      {1029, "!!VORNAME"},  {1030, "!!ZUNAME"},  {1021, "!!TELEFON"},
    {1022, "!!HANDY"},      {1023, "!!EMAIL"},    {1024, "!!OPTIONAL"}, {1025, "!!SELDATUM"},
    {1032, "!!SELMONAT"},   {1031, "!!UID"},      {1026, "!!KUNDENNR"}, {1027, "!!DOKUNR"},
    {1033, "!!DOKUTYPE"}};

// The cast is unchecked, so the id has to belong to a line edit that the constructor has already
// created.
QLineEdit* Edit(const CPers& dlg, int id) { return static_cast<QLineEdit*>(dlg.Control(id)); }

}  // namespace

CPers::CPers(QWidget* parent, bool multiUser) : QDialog(parent), m_multiUser(multiUser) {
  setObjectName("195");
  setWindowTitle("Einstellungen der perönlichen Anrede");
  auto* layout = new QVBoxLayout(this);

  auto* rulesBox = new QGroupBox("persönliche Anrede = Textvariable '!!PERSANREDE'", this);
  auto* grid = new QGridLayout(rulesBox);
  grid->addWidget(new QLabel("Anredetext", rulesBox), 0, 0);
  grid->addWidget(new QLabel("wenn Text", rulesBox), 0, 1);
  grid->addWidget(new QLabel("im Feld", rulesBox), 0, 2);
  for (int i = 0; i < 5; ++i) {
    const RuleIds& r = kRules[i];
    int column = 0;
    // The three fields take columns 0 to 2, and column is then 3 for the button behind them.
    for (int id : {r.text, r.ifText, r.fields}) {
      auto* e = new QLineEdit(rulesBox);
      e->setObjectName(QString::number(id));
      e->setMinimumWidth(id == r.text ? 260 : 140);
      grid->addWidget(e, i + 1, column++);
    }
    auto* pick = new QPushButton("...", rulesBox);
    pick->setObjectName(QString::number(r.button));
    // The index is captured by value because the loop variable is gone when the button is clicked.
    connect(pick, &QPushButton::clicked, this, [this, i] { PickAddressField(i); });
    grid->addWidget(pick, i + 1, column);
  }
  grid->setColumnStretch(0, 2);
  auto* noName = new QHBoxLayout;
  noName->addWidget(new QLabel("Wenn Vor und Zuname leer sind:", rulesBox));
  auto* empty = new QLineEdit(rulesBox);
  empty->setObjectName("1303");
  noName->addWidget(empty, 1);
  // Row 0 holds the headings and rows 1 to 5 the rules, so this line goes to row 6, across all
  // four columns.
  grid->addLayout(noName, 6, 0, 1, 4);
  layout->addWidget(rulesBox);

  auto* previewBox = new QGroupBox(
      "Verfügbare Textvariablen (Datenquelle ist die aktuell markierte Empfängeradresse)", this);
  auto* previewGrid = new QGridLayout(previewBox);
  constexpr int kColumns = 3;
  for (size_t i = 0; i < std::size(kPreview); ++i) {
    // Each entry takes two grid columns, name and value. Entry 4, "!!STRASSE", gets row 4 / 3 = 1
    // and column 4 % 3 * 2 = 2, with its value in column 3.
    const int row = int(i) / kColumns, column = int(i) % kColumns * 2;
    auto* name = new QLabel(kPreview[i].variable, previewBox);
    auto* value = new QLabel(previewBox);
    value->setObjectName(QString::number(kPreview[i].id));
    value->setMinimumWidth(150);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    previewGrid->addWidget(name, row, column);
    previewGrid->addWidget(value, row, column + 1);
  }
  layout->addWidget(previewBox);

  auto* buttons = new QHBoxLayout;
  auto* test = new QPushButton("Teste Einstellungen", this);
  test->setObjectName("1304");
  test->hide();
  connect(test, &QPushButton::clicked, this, &CPers::OnTestSettings);
  buttons->addWidget(test);
  auto [ok, cancel] = AddOkCancel(this, buttons);
  layout->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, &CPers::accept);
  connect(cancel, &QPushButton::clicked, this, &CPers::reject);
  FollowTheScreen(this);
}

QWidget* CPers::Control(int id) const { return findChild<QWidget*>(QString::number(id)); }

// Returns m_result, so 1, 2 or -2, instead of Qt's own dialog code. The rules are loaded anew on
// every run, which drops edits left over from a cancelled one.
int CPers::exec() {
  OnInitDialog();
  QDialog::exec();
  return m_result;
}

void CPers::OnInitDialog() {
  m_rules = SalutationRulesFromConfig();
  UpdateData(false);
}

// Copies from the edit fields to m_rules when fromControls is true, and the other way round when
// it is false. The preview labels take part in the second direction alone, since nobody can edit
// them.
void CPers::UpdateData(bool fromControls) {
  for (size_t i = 0; i < 5; ++i) {
    const RuleIds& ids = kRules[i];
    SalutationRule& rule = m_rules.rules[i];
    const std::pair<int, std::string*> fields[] = {
        {ids.text, &rule.text}, {ids.ifText, &rule.ifText}, {ids.fields, &rule.fields}};
    for (const auto& [id, text] : fields) {
      if (fromControls)
        *text = Edit(*this, id)->text().toStdString();
      else
        Edit(*this, id)->setText(QString::fromStdString(*text));
    }
  }
  if (fromControls) {
    m_rules.whenNoName = Edit(*this, 1303)->text().toStdString();
    return;
  }
  Edit(*this, 1303)->setText(QString::fromStdString(m_rules.whenNoName));
  // operator[] adds an empty text for an id the opener did not supply, so that label stays blank.
  for (const PreviewRow& p : kPreview)
    static_cast<QLabel*>(Control(p.id))->setText(QString::fromStdString(m_preview[p.id]));
}

// The typed texts have to be in m_rules before they are saved. Every state but Refused closes the
// dialog with result 1, after ShowFailure has been given whatever failure came back.
void CPers::accept() {
  UpdateData(true);
  // A lock held elsewhere keeps the dialog open with what was typed.
  const SalutationSaveResult saved = SaveSalutationRules(m_rules, m_multiUser);
  ShowFailure(saved.failure);
  if (saved.state == SalutationSave::Refused) return;
  m_result = 1;
  QDialog::accept();
}

void CPers::reject() {
  m_result = 2;
  QDialog::reject();
}

// Calls the base class directly: the overridden reject would replace -2 with 2.
void CPers::OnTestSettings() {
  m_result = -2;
  QDialog::reject();
}

// Takes the index of the rule, 0 to 4. What was typed is read first because the closing
// UpdateData(false) rewrites all fields from m_rules and would otherwise undo it. When the column
// dialog is cancelled, the rule keeps its fields.
void CPers::PickAddressField(int rule) {
  UpdateData(true);
  // The configured address table, not what an open address page shows.
  if (auto column = CurrentFileDialogs().PickColumn(this, false, "", "", "", ""))
    m_rules.rules[size_t(rule)].fields = AppendColumn(m_rules.rules[size_t(rule)].fields, *column);
  UpdateData(false);
}

}  // namespace kalvo
