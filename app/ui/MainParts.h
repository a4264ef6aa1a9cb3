#pragma once
// The main window's command groups, made where the window is built. Each reaches the window
// through its host, which the window answers; the window's command table hands a group's ids
// to the group of the window the command arrives at.
#include <memory>

namespace kalvo {

class AddressSearchCommands;
class CKentoDlg;
class DocumentOutput;
class MailCommands;
class MailJobServer;
class MailStore;
class OutputCommands;
class PrintCommands;
class ProductSearchCommands;
class ReportCommands;
class SearchFieldCommands;
class WindowHosts;

class MainParts {
 public:
  explicit MainParts(CKentoDlg& dlg);
  ~MainParts();
  MainParts(const MainParts&) = delete;
  MainParts& operator=(const MainParts&) = delete;

  OutputCommands& Output() const { return *output_; }
  PrintCommands& Printing() const { return *printing_; }
  MailCommands& Mail() const { return *mail_; }
  MailJobServer& MailJob() const { return *mailJob_; }
  ReportCommands& Reports() const { return *reports_; }
  SearchFieldCommands& SearchFields() const { return *m_searchFields; }
  AddressSearchCommands& AddressSearch() const { return *m_addressSearch; }
  ProductSearchCommands& ProductSearch() const { return *m_productSearch; }

 private:
  std::unique_ptr<WindowHosts> hosts_;
  std::unique_ptr<OutputCommands> output_;
  std::unique_ptr<DocumentOutput> programOutput_;
  std::unique_ptr<PrintCommands> printing_;
  std::unique_ptr<MailStore> mailStore_;
  std::unique_ptr<MailCommands> mail_;
  std::unique_ptr<MailJobServer> mailJob_;
  std::unique_ptr<ReportCommands> reports_;
  std::unique_ptr<SearchFieldCommands> m_searchFields;
  std::unique_ptr<AddressSearchCommands> m_addressSearch;
  std::unique_ptr<ProductSearchCommands> m_productSearch;
};

}  // namespace kalvo
