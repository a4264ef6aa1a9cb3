/*
 * Lets a test decide what the program's choosers return. Each override looks at its function
 * member when it is called: a set one gets the dialog's arguments and supplies the result, an
 * empty one passes the call on to FileDialogs. FileDialogStandIn installs such an object through
 * SetFileDialogs and keeps the one it replaced. Because the members are read at each call, an
 * answer changed through * or -> applies from the next dialog on.
 */
#pragma once
// A stand-in for the program's choosing dialogs: each answer a test sets answers its dialog in
// place of a person, the others open the real dialog. Installed while a FileDialogStandIn lives;
// the dialogs installed before come back after it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "settings/ui/FileDialogs.h"

namespace kalvo::test {

// An unset member and one that answers "nothing chosen" are different states: the first opens the
// real dialog, the second returns at once as if the user had cancelled.
struct FileDialogAnswers : FileDialogs {
  std::function<std::optional<std::string>(QWidget*, const std::string& filter,
                                           const std::string& defaultExt)>
      pickFile;
  std::function<std::optional<std::string>(QWidget*, const std::string& title,
                                           const std::string& initialFolder)>
      pickFolder;
  std::function<std::optional<unsigned>(QWidget*)> pickColour;
  std::function<std::optional<std::pair<std::string, int>>(QWidget*, const std::string&, int)>
      pickFont;
  std::function<std::optional<std::string>(QWidget*)> pickDataSource;
  // The arguments are those of PickTable: the kind of table, then data source, user and password.
  std::function<std::optional<std::string>(QWidget*, int, const std::string&, const std::string&,
                                           const std::string&)>
      pickTable;
  // The bool is PickColumn's product flag; data source, user, password and table follow in that
  // order.
  std::function<std::optional<std::string>(QWidget*, bool, const std::string&, const std::string&,
                                           const std::string&, const std::string&)>
      pickColumn;
  std::function<std::optional<std::string>(QWidget*, const std::string& proposed)> addressExportFile;
  // This answer and the two after it return a plain string, so here an empty string and not
  // nullopt means that no file was chosen.
  std::function<std::string(QWidget*, bool save, const std::string& proposed)> queryFile;
  std::function<std::string(QWidget*)> invoiceListCsvFile;
  std::function<std::string(QWidget*, const std::string& startFolder, const std::string& letter)>
      templateFile;

  // Every dialog answered as cancelled: no real dialog may wait for a person.
  void CancelAll() {
    // Replaces answers set earlier. A test that needs one real choice calls CancelAll first and
    // then sets that single member.
    pickFile = [](QWidget*, const std::string&, const std::string&) { return std::nullopt; };
    pickFolder = [](QWidget*, const std::string&, const std::string&) { return std::nullopt; };
    pickColour = [](QWidget*) { return std::nullopt; };
    pickFont = [](QWidget*, const std::string&, int) { return std::nullopt; };
    pickDataSource = [](QWidget*) { return std::nullopt; };
    pickTable = [](QWidget*, int, const std::string&, const std::string&, const std::string&) {
      return std::nullopt;
    };
    pickColumn = [](QWidget*, bool, const std::string&, const std::string&, const std::string&,
                    const std::string&) { return std::nullopt; };
    addressExportFile = [](QWidget*, const std::string&) { return std::nullopt; };
    queryFile = [](QWidget*, bool, const std::string&) { return std::string(); };
    invoiceListCsvFile = [](QWidget*) { return std::string(); };
    templateFile = [](QWidget*, const std::string&, const std::string&) { return std::string(); };
  }

  std::optional<std::string> PickFile(QWidget* p, const std::string& f,
                                      const std::string& e) override {
    // The qualified name calls the base version directly; an unqualified call would come back to
    // this override without end. The other overrides follow the same pattern.
    return pickFile ? pickFile(p, f, e) : FileDialogs::PickFile(p, f, e);
  }
  std::optional<std::string> PickFolder(QWidget* p, const std::string& t,
                                        const std::string& i) override {
    return pickFolder ? pickFolder(p, t, i) : FileDialogs::PickFolder(p, t, i);
  }
  std::optional<unsigned> PickColour(QWidget* p) override {
    return pickColour ? pickColour(p) : FileDialogs::PickColour(p);
  }
  std::optional<std::pair<std::string, int>> PickFont(QWidget* p, const std::string& f,
                                                      int points) override {
    return pickFont ? pickFont(p, f, points) : FileDialogs::PickFont(p, f, points);
  }
  std::optional<std::string> PickDataSource(QWidget* p) override {
    return pickDataSource ? pickDataSource(p) : FileDialogs::PickDataSource(p);
  }
  std::optional<std::string> PickTable(QWidget* p, int kind, const std::string& dsn,
                                       const std::string& uid, const std::string& pwd) override {
    return pickTable ? pickTable(p, kind, dsn, uid, pwd)
                     : FileDialogs::PickTable(p, kind, dsn, uid, pwd);
  }
  std::optional<std::string> PickColumn(QWidget* p, bool product, const std::string& dsn,
                                        const std::string& uid, const std::string& pwd,
                                        const std::string& table) override {
    return pickColumn ? pickColumn(p, product, dsn, uid, pwd, table)
                      : FileDialogs::PickColumn(p, product, dsn, uid, pwd, table);
  }
  std::optional<std::string> AskAddressExportFile(QWidget* p, const std::string& proposed) override {
    return addressExportFile ? addressExportFile(p, proposed)
                             : FileDialogs::AskAddressExportFile(p, proposed);
  }
  std::string ChooseQueryFile(QWidget* p, bool save, const std::string& proposed) override {
    return queryFile ? queryFile(p, save, proposed) : FileDialogs::ChooseQueryFile(p, save, proposed);
  }
  std::string AskInvoiceListCsvFile(QWidget* p) override {
    return invoiceListCsvFile ? invoiceListCsvFile(p) : FileDialogs::AskInvoiceListCsvFile(p);
  }
  std::string ChooseTemplateFile(QWidget* p, const std::string& start,
                                 const std::string& letter) override {
    return templateFile ? templateFile(p, start, letter)
                        : FileDialogs::ChooseTemplateFile(p, start, letter);
  }
};

class FileDialogStandIn {
 public:
  FileDialogStandIn()
      : answers_(std::make_shared<FileDialogAnswers>()), previous_(SetFileDialogs(answers_)) {}
  ~FileDialogStandIn() { SetFileDialogs(previous_); }
  // A copy would put the previous dialogs back a second time, possibly over ones installed since.
  FileDialogStandIn(const FileDialogStandIn&) = delete;
  FileDialogStandIn& operator=(const FileDialogStandIn&) = delete;
  FileDialogAnswers& operator*() { return *answers_; }
  FileDialogAnswers* operator->() { return answers_.get(); }

 private:
  // Must stay declared before previous_: members are initialised in this order, and the call that
  // fills previous_ already passes answers_ on.
  std::shared_ptr<FileDialogAnswers> answers_;
  // Holds a share in the replaced dialogs, so they live on while they are not installed.
  std::shared_ptr<FileDialogs> previous_;
};

// The folders the template chooser opens in while run runs, each answered with no file.
inline std::vector<std::string> TemplateFoldersAsked(const std::function<void()>& run) {
  FileDialogStandIn dialogs;
  std::vector<std::string> asked;
  dialogs->templateFile = [&](QWidget*, const std::string& start, const std::string&) {
    // One entry for each opening, in order and with repeats kept, so a test can check how often
    // the chooser was asked as well as where.
    asked.push_back(start);
    return std::string();
  };
  run();
  return asked;
}

}  // namespace kalvo::test
