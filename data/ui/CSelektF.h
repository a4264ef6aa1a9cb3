#pragma once
// The selection dialog: one choice out of the columns of the address or product table, the ODBC
// data sources of the machine, or the tables of a data source.
#include <QDialog>
#include <string>
#include <vector>

class QListWidget;

namespace kalvo {

class CSelektF : public QDialog {
  Q_OBJECT
 public:
  explicit CSelektF(QWidget* parent = nullptr);
  ~CSelektF() override;

  enum Mode { kAddressColumns = 0, kProductColumns = 1, kDataSources = 2, kTables = 3 };

  QListWidget* m_list = nullptr;  // 1169
  std::string m_result;
  std::vector<std::string> m_sources;
  std::vector<std::string> m_tables;
  int m_mode = 0;
  // Mode 3: whose connection builder: 0 addresses, 1 products, 2 document headers, 3 lines.
  int m_subMode = 0;
  // Given by the caller; empty texts mean the configured ones.
  std::string m_dsn, m_uid, m_pwd, m_table;

  int exec() override;
  // Fills the list for the mode (what exec does before it shows the dialog).
  void OnInitDialog();
  void OnSelectionChanged();
};

// Mode 2; true with the chosen text written into text when ended with OK and something chosen.
bool SelectDataSource(std::string& text, QWidget* parent = nullptr);
// Mode 3 with the sub-mode and the connection overrides.
bool SelectTable(std::string& text, int subMode, const std::string& dsn, const std::string& uid,
                 const std::string& pwd, QWidget* parent = nullptr);

}  // namespace kalvo
