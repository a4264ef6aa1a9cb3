/*
 * Implements the program's choosers on top of Qt's dialogs and the database selection dialogs.
 * Callers reach them through CurrentFileDialogs, which gives the object installed by
 * SetFileDialogs or else a built-in one. The file and folder choosers set up a QFileDialog, pass
 * it to SpeakGerman before it is shown, and turn a cancelled dialog into nullopt or an empty path.
 * Small helpers hold the steps they share, such as asking for a file to open or to save.
 */
#include "settings/ui/FileDialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontDialog>
#include <QIdentityProxyModel>
#include <QLocale>

#include "core/Options.h"
#include "core/TextHelpers.h"
#include "data/ui/CSelektF.h"
#include "settings/PageValues.h"

namespace kalvo {
namespace {

// An accepted dialog with an empty text counts as cancelled, so a caller that gets a value can
// rely on it not being empty.
std::optional<std::string> Chosen(bool ok, const std::string& text) {
  return ok && !text.empty() ? std::optional<std::string>(text) : std::nullopt;
}

// The file list writes its dates in the system's locale (English "17 Dec" where the session has
// none): the program's German takes their place.
class GermanDates final : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  // Column 3 of QFileSystemModel is the modification date. QLocale() is the application's default
  // locale, so the result is German as long as the program has set that default. The index belongs
  // to this proxy and has to be mapped before the source model can use it; other cells pass
  // through unchanged.
  QVariant data(const QModelIndex& index, int role) const override {
    if (role == Qt::DisplayRole && index.column() == 3)
      if (auto* files = qobject_cast<QFileSystemModel*>(sourceModel()))
        return QLocale().toString(files->lastModified(mapToSource(index)), QLocale::ShortFormat);
    return QIdentityProxyModel::data(index, role);
  }
};

// Runs the prepared dialog and gives the first selected path, or an empty text when it was
// cancelled or nothing was selected.
std::string ChosenFile(QFileDialog& dialog) {
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front().toStdString();
}

// A file to read below folder.
std::string AskOpenFile(QWidget* parent, const std::string& folder, const QString& filter,
                        bool readOnly = false) {
  QFileDialog dialog(parent, QString(), QString::fromStdString(folder), filter);
  SpeakGerman(dialog);
  dialog.setFileMode(QFileDialog::ExistingFile);
  // With ReadOnly set, the user cannot rename, delete or create anything from within the dialog.
  dialog.setOption(QFileDialog::ReadOnly, readOnly);
  return ChosenFile(dialog);
}

// The letter "A" gives "QZA Dateien (*.QZA *.qza)". Both spellings are listed because file names
// can be case-sensitive.
QString TemplateFilter(const std::string& letter) {
  const QString l = QString::fromStdString(letter);
  return QString("QZ%1 Dateien (*.QZ%1 *.qz%2)").arg(l, l.toLower());
}

// A save dialog that appends the suffix to a name typed without one.
std::optional<std::string> AskSaveFile(QWidget* parent, const std::string& proposed,
                                       const QString& filter, const QString& suffix,
                                       bool selectProposed) {
  QFileDialog dialog(parent, QString(), QString::fromStdString(proposed), filter);
  SpeakGerman(dialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(suffix);
  // Puts the proposed name into the selection explicitly; without it the proposal is just the
  // starting point passed to the constructor.
  if (selectProposed) dialog.selectFile(QString::fromStdString(proposed));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front().toStdString();
}

// Holds the replacement in a function-local static, so it exists from the first use on, whichever
// code asks first. An empty pointer means that none is installed.
std::shared_ptr<FileDialogs>& Installed() {
  static std::shared_ptr<FileDialogs> installed;
  return installed;
}

}  // namespace

std::optional<std::string> FileDialogs::PickFile(QWidget* parent, const std::string& filter,
                                                 const std::string& defaultExt) {
  QFileDialog dialog(parent, QString(), QString(), QString::fromStdString(QtFileFilter(filter)));
  SpeakGerman(dialog);
  dialog.setFileMode(QFileDialog::ExistingFile);
  // The default extension may come as a pattern: "*.txt" becomes "txt", the form Qt expects.
  dialog.setDefaultSuffix(QString::fromStdString(ReplaceAll(defaultExt, "*.", "")));
  const bool ok = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
  // front() is reached only when ok holds, because calling it on an empty list is undefined.
  return Chosen(ok, ok ? dialog.selectedFiles().front().toStdString() : std::string());
}

std::optional<std::string> FileDialogs::PickFolder(QWidget* parent, const std::string& title,
                                                   const std::string& initialFolder) {
  QFileDialog dialog(parent, QString::fromStdString(title), QString::fromStdString(initialFolder));
  SpeakGerman(dialog);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  const std::string folder = ChosenFile(dialog);
  return Chosen(!folder.empty(), folder);
}

std::optional<unsigned> FileDialogs::PickColour(QWidget* parent) {
  QColor c = QColorDialog::getColor(Qt::black, parent);
  // Qt reports a cancelled colour dialog as an invalid colour. Black is merely the preselection.
  if (!c.isValid()) return std::nullopt;
  return ColorRef(c.red(), c.green(), c.blue());
}

std::optional<std::pair<std::string, int>> FileDialogs::PickFont(QWidget* parent,
                                                                 const std::string& face,
                                                                 int points) {
  bool ok = false;
  // A size of zero or less would not make a valid font, so the dialog then starts at 11 points.
  QFont start(QString::fromStdString(face), points > 0 ? points : 11);
  QFont f = QFontDialog::getFont(&ok, start, parent, QString(), QFontDialog::ScalableFonts);
  if (!ok) return std::nullopt;
  return std::make_pair(f.family().toStdString(), f.pointSize());
}

std::optional<std::string> FileDialogs::PickDataSource(QWidget* parent) {
  std::string name;
  return Chosen(SelectDataSource(name, parent), name);
}

std::optional<std::string> FileDialogs::PickTable(QWidget* parent, int kind,
                                                  const std::string& dsn, const std::string& uid,
                                                  const std::string& pwd) {
  std::string table;
  return Chosen(SelectTable(table, kind, dsn, uid, pwd, parent), table);
}

// The connection and table have to be set before exec, since the dialog works from them. Its
// m_result counts only if it was accepted.
std::optional<std::string> FileDialogs::PickColumn(QWidget* parent, bool productColumns,
                                                   const std::string& dsn, const std::string& uid,
                                                   const std::string& pwd,
                                                   const std::string& table) {
  CSelektF dialog(parent);
  dialog.m_mode = productColumns ? CSelektF::kProductColumns : CSelektF::kAddressColumns;
  dialog.m_dsn = dsn;
  dialog.m_uid = uid;
  dialog.m_pwd = pwd;
  dialog.m_table = table;
  const bool ok = dialog.exec() == QDialog::Accepted;
  return Chosen(ok, dialog.m_result);
}

std::optional<std::string> FileDialogs::AskAddressExportFile(QWidget* parent,
                                                             const std::string& proposed) {
  return AskSaveFile(parent, proposed, "CSV Dateien (*.csv)", "csv", false);
}

// Saving and reading share the filter. A cancelled save comes back as nullopt and is turned into
// the empty text that the reading branch gives as well.
std::string FileDialogs::ChooseQueryFile(QWidget* parent, bool save, const std::string& proposed) {
  const QString filter = "Sql Dateien (*.sql)";
  if (save) return AskSaveFile(parent, proposed, filter, "sql", true).value_or(std::string());
  return AskOpenFile(parent, proposed, filter);
}

std::string FileDialogs::AskInvoiceListCsvFile(QWidget* parent) {
  QFileDialog dialog(parent, QString(), "*.csv", "CSV Dateien (*.csv)");
  SpeakGerman(dialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  return ChosenFile(dialog);
}

std::string FileDialogs::AskTemplateSaveFile(QWidget* parent, const std::string& proposed,
                                             const std::string& letter) {
  QFileDialog dialog(parent, QString(), QString::fromStdString(proposed), TemplateFilter(letter));
  SpeakGerman(dialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  return ChosenFile(dialog);
}

std::string FileDialogs::ChooseTemplateToDelete(QWidget* parent, const std::string& folder,
                                                const std::string& letter) {
  return AskOpenFile(parent, folder, TemplateFilter(letter));
}

std::string FileDialogs::ChooseTemplateFile(QWidget* parent, const std::string& startFolder,
                                            const std::string& letter) {
  // Has to come before any dialog is created: a modal dialog would hold up an automated run for
  // good.
  if (Options().exitAfterAutomation) return {};
  return AskOpenFile(parent, startFolder, TemplateFilter(letter), true);
}

// Has to be called before the dialog is shown. The proxy model works only in Qt's own widget
// dialog, which is why the native one is switched off. The dialog is the parent of the proxy and
// deletes it.
void SpeakGerman(QFileDialog& dialog) {
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setProxyModel(new GermanDates(&dialog));
}

// The reference to an installed object is good only while something still owns it, so fetch it
// afresh for each use instead of keeping it.
FileDialogs& CurrentFileDialogs() {
  static FileDialogs real;
  return Installed() ? *Installed() : real;
}

// After the swap the parameter holds the earlier object, whose ownership goes to the caller.
// Passing that pointer in again later restores the earlier state, even if it was null.
std::shared_ptr<FileDialogs> SetFileDialogs(std::shared_ptr<FileDialogs> dialogs) {
  std::swap(Installed(), dialogs);
  return dialogs;
}

// "Bilder|*.jpg;*.png|Alle|*.*||" becomes "Bilder (*.jpg *.png);;Alle (*)". Parts are read in
// pairs; an empty name ends the list, and a last name without a pattern is left out.
std::string QtFileFilter(const std::string& filter) {
  std::vector<std::string> parts = SplitText(filter, "|");
  std::string qt;
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].empty()) break;
    if (!qt.empty()) qt += ";;";
    std::string patterns;
    for (const std::string& p : SplitText(parts[i + 1], ";")) {
      if (!patterns.empty()) patterns += " ";
      // Names without a dot count as "all files" too.
      patterns += p == "*.*" ? "*" : p;
    }
    qt += parts[i] + " (" + patterns + ")";
  }
  return qt;
}

}  // namespace kalvo
