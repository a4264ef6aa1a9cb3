#pragma once
// The dialogs the program opens to choose something: files to read or write, folders, colours,
// fonts, data sources, tables and columns. The file dialogs are Qt's own, in German, dates too. One object answers them all: the real Qt dialogs
// unless the program or a test installs another. nullopt (or an empty path where the result is a
// plain string) stands for a cancelled dialog.
#include <memory>
#include <optional>
#include <string>
#include <utility>

class QFileDialog;
class QWidget;

namespace kalvo {

class FileDialogs {
 public:
  virtual ~FileDialogs() = default;

  // A file to read; filter as the settings pages give it ("Text Dateien|*.txt|Alle Dateien|*.*||").
  virtual std::optional<std::string> PickFile(QWidget* parent, const std::string& filter,
                                              const std::string& defaultExt);
  virtual std::optional<std::string> PickFolder(QWidget* parent, const std::string& title,
                                                const std::string& initialFolder);
  virtual std::optional<unsigned> PickColour(QWidget* parent);  // a Windows colour value
  virtual std::optional<std::pair<std::string, int>> PickFont(QWidget* parent,
                                                              const std::string& face, int points);
  virtual std::optional<std::string> PickDataSource(QWidget* parent);
  // kind 0 addresses, 1 products, 2 document headers, 3 document lines.
  virtual std::optional<std::string> PickTable(QWidget* parent, int kind, const std::string& dsn,
                                               const std::string& uid, const std::string& pwd);
  // Empty connection texts mean the configured ones.
  virtual std::optional<std::string> PickColumn(QWidget* parent, bool productColumns,
                                                const std::string& dsn, const std::string& uid,
                                                const std::string& pwd, const std::string& table);

  // The CSV file the marked addresses are exported to, proposed is the offered name.
  virtual std::optional<std::string> AskAddressExportFile(QWidget* parent,
                                                          const std::string& proposed);
  // A saved address query ("Sql Dateien") to write (save) or read; empty when cancelled.
  virtual std::string ChooseQueryFile(QWidget* parent, bool save, const std::string& proposed);
  // The CSV table of the invoice list; empty when cancelled.
  virtual std::string AskInvoiceListCsvFile(QWidget* parent);
  // A template of the document type with this letter ("QZ<letter>" files); empty when
  // cancelled, and at once in an unattended run, where nobody could answer.
  virtual std::string ChooseTemplateFile(QWidget* parent, const std::string& startFolder,
                                         const std::string& letter);
  // The file a template is saved to, proposed the offered name; empty when cancelled.
  virtual std::string AskTemplateSaveFile(QWidget* parent, const std::string& proposed,
                                          const std::string& letter);
  // The template to delete; empty when cancelled.
  virtual std::string ChooseTemplateToDelete(QWidget* parent, const std::string& folder,
                                             const std::string& letter);
};

// The installed dialogs; the real ones while none is installed.
FileDialogs& CurrentFileDialogs();
// Installs dialogs (nullptr: the real ones) and returns those installed before.
std::shared_ptr<FileDialogs> SetFileDialogs(std::shared_ptr<FileDialogs> dialogs);

// Qt's own dialog (a desktop's would speak the desktop's language), its dates written in German.
void SpeakGerman(QFileDialog& dialog);

// "Name|*.a|Other|*.b||" as a Qt file-dialog filter ("Name (*.a);;Other (*.b)").
std::string QtFileFilter(const std::string& filter);

}  // namespace kalvo
