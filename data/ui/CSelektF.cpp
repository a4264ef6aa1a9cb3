#include "data/ui/CSelektF.h"

#include <QListWidget>
#include <QPushButton>
#include <optional>

#include "core/ui/DialogUnits.h"
#include "data/CDSNCollection.h"
#include "data/CTables.h"
#include "data/DataConnection.h"
#include "data/TableFields.h"
#include "core/ui/ScreenOrder.h"

namespace kalvo {
namespace {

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
  m_List = PlaceControl<QListWidget>(this, 1169, 3, 9, 114, 267);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(m_List, &QListWidget::currentRowChanged, this, [this](int) { OnSelectionChanged(); });
  FollowTheScreen(this);
}

CSelektF::~CSelektF() = default;

int CSelektF::exec() {
  OnInitDialog();
  return QDialog::exec();
}

void CSelektF::OnInitDialog() {
  m_strResult.clear();
  m_List->blockSignals(true);
  m_List->clear();
  std::vector<std::string> entries;
  if (m_nMode == kAddressColumns || m_nMode == kProductColumns) {
    TableFieldsRequest request{Given(m_strDsn), m_strUid, m_strPwd, m_strTable, {}};
    if (m_nMode == kAddressColumns) {
      ReadAddressTableFields(request);
      entries = AddressTableColumns();
    } else {
      ReadProductTableFields(request);
      entries = ProductTableColumns();
    }
  } else if (m_nMode == kDataSources) {
    m_arrSources.clear();
    CDSNCollection sources;
    std::string name = sources.GetFirstDataSource(3);
    while (sources.m_nStatus == 0) {
      m_arrSources.push_back(name);
      name = sources.GetNextDataSource();
    }
    entries = m_arrSources;
  } else if (m_nMode == kTables) {
    m_arrTables.clear();
    DataConnection db;
    if (db.Open(DataArea(m_nSubMode + 1), Given(m_strDsn), m_strUid, m_strPwd)) {
      CTables tables(db);
      tables.CollectTables(db);
      db.Close();
      m_arrTables = tables.m_astrTableNames;
    }
    entries = m_arrTables;
  }
  for (const auto& e : entries) m_List->addItem(QString::fromStdString(e));
  m_List->setCurrentRow(-1);
  m_List->blockSignals(false);
}

void CSelektF::OnSelectionChanged() {
  int i = m_List->currentRow();
  const std::vector<std::string>* entries = nullptr;
  switch (m_nMode) {
    case kAddressColumns: entries = &AddressTableColumns(); break;
    case kProductColumns: entries = &ProductTableColumns(); break;
    case kDataSources: entries = &m_arrSources; break;
    default: entries = &m_arrTables; break;
  }
  if (i >= 0 && size_t(i) < entries->size()) m_strResult = (*entries)[size_t(i)];
}

namespace {

bool RunSelection(CSelektF& dialog, std::string& text) {
  if (dialog.exec() != QDialog::Accepted || dialog.m_strResult.empty()) return false;
  text = dialog.m_strResult;
  return true;
}

}  // namespace

bool SelectDataSource(std::string& text, QWidget* parent) {
  CSelektF dialog(parent);
  dialog.m_nMode = CSelektF::kDataSources;
  return RunSelection(dialog, text);
}

bool SelectTable(std::string& text, int subMode, const std::string& dsn, const std::string& uid,
                 const std::string& pwd, QWidget* parent) {
  CSelektF dialog(parent);
  dialog.m_nMode = CSelektF::kTables;
  dialog.m_nSubMode = subMode;
  dialog.m_strDsn = dsn;
  dialog.m_strUid = uid;
  dialog.m_strPwd = pwd;
  return RunSelection(dialog, text);
}

}  // namespace kalvo
