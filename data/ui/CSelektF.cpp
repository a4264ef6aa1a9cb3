/*
 * Offers a list of names to choose from and keeps the chosen one in m_result. The mode and
 * connection texts must be set before exec(), which has OnInitDialog() gather the names and then
 * shows the dialog. List rows stand in the same order as the vector they came from, so
 * OnSelectionChanged() turns a row number back into a name by index. The free functions at the end
 * wrap this sequence for two of the modes.
 */
#include "data/ui/CSelektF.h"

#include <QListWidget>
#include <QPushButton>
#include <optional>

#include "core/MessageBox.h"
#include "core/Outcome.h"
#include "core/ui/DialogUnits.h"
#include "core/ui/ScreenOrder.h"
#include "data/CDSNCollection.h"
#include "data/CTables.h"
#include "data/DataConnection.h"
#include "data/TableFields.h"

namespace kalvo {
namespace {

// Turns an empty text into "not given", which is distinct from a given empty text.
std::optional<std::string> Given(const std::string& text) {
  return text.empty() ? std::nullopt : std::optional<std::string>(text);
}

}  // namespace

CSelektF::CSelektF(QWidget* parent) : QDialog(parent) {
  setObjectName("167");
  setWindowTitle("Selektiere ...");
  QFont f("MS Sans Serif");
  f.setPointSize(8);
  setFont(f);
  setFixedSize(DluSize(186, 284));
  auto* ok = PlaceControl<QPushButton>(this, 1, 132, 246, 50, 14);
  ok->setText("OK");
  ok->setDefault(true);
  auto* cancel = PlaceControl<QPushButton>(this, 2, 132, 263, 50, 14);
  cancel->setText("Abbrechen");
  m_list = PlaceControl<QListWidget>(this, 1169, 3, 9, 114, 267);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(m_list, &QListWidget::currentRowChanged, this, [this](int) { OnSelectionChanged(); });
  FollowTheScreen(this);
}

CSelektF::~CSelektF() = default;

int CSelektF::exec() {
  OnInitDialog();
  return QDialog::exec();
}

void CSelektF::OnInitDialog() {
  // Cleared first, so that a choice from an earlier run cannot be returned.
  m_result.clear();
  // Keeps OnSelectionChanged() from running while the names and the rows are being rebuilt.
  m_list->blockSignals(true);
  m_list->clear();
  std::vector<std::string> entries;
  if (m_mode == kAddressColumns || m_mode == kProductColumns) {
    TableFieldsRequest request{Given(m_dsn), m_uid, m_pwd, m_table, {}};
    if (m_mode == kAddressColumns) {
      ShowFailure(ReadAddressTableFields(request).failure);
      entries = AddressTableColumns();
    } else {
      ShowFailure(ReadProductTableFields(request).failure);
      entries = ProductTableColumns();
    }
  } else if (m_mode == kDataSources) {
    m_sources.clear();
    CDSNCollection sources;
    std::string name = sources.GetFirstDataSource(3);
    // The status is checked before each name is used, so the name from the call that ends the loop
    // is not listed.
    while (sources.m_status == 0) {
      m_sources.push_back(name);
      name = sources.GetNextDataSource();
    }
    entries = m_sources;
  } else if (m_mode == kTables) {
    m_tables.clear();
    DataConnection db;
    // The sub-modes count from 0 and the areas from 1: sub-mode 2 opens area 3.
    if (db.Open(DataArea(m_subMode + 1), Given(m_dsn), m_uid, m_pwd)) {
      CTables tables(db);
      // The names read before a failure are still listed.
      ShowFailure(tables.CollectTables(db));
      db.Close();
      m_tables = tables.m_tableNames;
    } else {
      ShowMessage(db.LastError());
    }
    entries = m_tables;
  }
  for (const auto& e : entries) m_list->addItem(QString::fromStdString(e));
  // Nothing is preselected; OK without a choice leaves m_result empty.
  m_list->setCurrentRow(-1);
  m_list->blockSignals(false);
}

void CSelektF::OnSelectionChanged() {
  int i = m_list->currentRow();
  const std::vector<std::string>* entries = nullptr;
  switch (m_mode) {
    case kAddressColumns: entries = &AddressTableColumns(); break;
    case kProductColumns: entries = &ProductTableColumns(); break;
    case kDataSources: entries = &m_sources; break;
    default: entries = &m_tables; break;
  }
  // Row -1, no selection, leaves the previous result as it is.
  if (i >= 0 && size_t(i) < entries->size()) m_result = (*entries)[size_t(i)];
}

namespace {

// The caller's text is written only after OK with a choice made; otherwise it keeps its old
// content.
bool RunSelection(CSelektF& dialog, std::string& text) {
  if (dialog.exec() != QDialog::Accepted || dialog.m_result.empty()) return false;
  text = dialog.m_result;
  return true;
}

}  // namespace

bool SelectDataSource(std::string& text, QWidget* parent) {
  CSelektF dialog(parent);
  dialog.m_mode = CSelektF::kDataSources;
  return RunSelection(dialog, text);
}

bool SelectTable(std::string& text, int subMode, const std::string& dsn, const std::string& uid,
                 const std::string& pwd, QWidget* parent) {
  CSelektF dialog(parent);
  dialog.m_mode = CSelektF::kTables;
  dialog.m_subMode = subMode;
  dialog.m_dsn = dsn;
  dialog.m_uid = uid;
  dialog.m_pwd = pwd;
  return RunSelection(dialog, text);
}

}  // namespace kalvo
