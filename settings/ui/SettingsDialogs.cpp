/*
 * Keeps one replaceable set of functions through which a person is asked for files, folders,
 * colours, fonts and database objects. Defaults builds the set from Qt's dialogs and the database
 * selection dialogs. SettingsDialogs hands out the shared set itself, so a caller can exchange
 * single functions, and the registered global reset puts the standard ones back.
 */
#include "settings/ui/SettingsDialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>

#include "core/Globals.h"
#include "core/TextHelpers.h"
#include "data/ui/CSelektF.h"
#include "settings/PageValues.h"

namespace kalvo {
namespace {

// Treats an accepted but empty answer like a cancelled one, so the functions built on it never
// hand out an empty text.
std::optional<std::string> Chosen(bool ok, const std::string& text) {
  return ok && !text.empty() ? std::optional<std::string>(text) : std::nullopt;
}

// Only stores lambdas and creates no widget. That matters because it runs during static
// initialization, before a QApplication can be expected to exist.
SettingsDialogSet Defaults() {
  SettingsDialogSet d;
  d.pickFile = [](QWidget* parent, const std::string& filter, const std::string& ext) {
    QFileDialog dialog(parent, QString(), QString(), QString::fromStdString(QtFileFilter(filter)));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QString::fromStdString(ReplaceAll(ext, "*.", "")));
    const bool ok = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    // The path is read only after ok has confirmed that the selection is not empty.
    return Chosen(ok, ok ? dialog.selectedFiles().front().toStdString() : std::string());
  };
  d.pickFolder = [](QWidget* parent, const std::string& title, const std::string& initial) {
    QString folder = QFileDialog::getExistingDirectory(parent, QString::fromStdString(title),
                                                       QString::fromStdString(initial));
    return Chosen(!folder.isEmpty(), folder.toStdString());
  };
  d.pickColour = [](QWidget* parent) -> std::optional<unsigned> {
    QColor c = QColorDialog::getColor(Qt::black, parent);
    // An invalid colour is Qt's sign that the dialog was cancelled.
    if (!c.isValid()) return std::nullopt;
    return ColorRef(c.red(), c.green(), c.blue());
  };
  d.pickFont = [](QWidget* parent, const std::string& face,
                  int points) -> std::optional<std::pair<std::string, int>> {
    bool ok = false;
    // Falls back to 11 points when the caller has no positive size, as a QFont needs one.
    QFont start(QString::fromStdString(face), points > 0 ? points : 11);
    QFont f = QFontDialog::getFont(&ok, start, parent, QString(), QFontDialog::ScalableFonts);
    if (!ok) return std::nullopt;
    return std::make_pair(f.family().toStdString(), f.pointSize());
  };
  d.pickDataSource = [](QWidget* parent) {
    std::string name;
    return Chosen(SelectDataSource(name, parent), name);
  };
  d.pickTable = [](QWidget* parent, int kind, const std::string& dsn, const std::string& uid,
                   const std::string& pwd) {
    std::string table;
    return Chosen(SelectTable(table, kind, dsn, uid, pwd, parent), table);
  };
  d.pickColumn = [](QWidget* parent, bool product, const std::string& dsn, const std::string& uid,
                    const std::string& pwd, const std::string& table) {
    // Each call uses a new dialog, so no connection or table carries over from an earlier choice.
    CSelektF dialog(parent);
    dialog.m_nMode = product ? CSelektF::kProductColumns : CSelektF::kAddressColumns;
    dialog.m_strDsn = dsn;
    dialog.m_strUid = uid;
    dialog.m_strPwd = pwd;
    dialog.m_strTable = table;
    const bool ok = dialog.exec() == QDialog::Accepted;
    return Chosen(ok, dialog.m_strResult);
  };
  return d;
}

SettingsDialogSet g_dialogs = Defaults();
// The variable exists so that the registration runs at program start. It stands after g_dialogs
// because variables of one source file are initialized in order, and the reset assigns to that
// set.
const bool g_registered = RegisterGlobalReset([] { g_dialogs = Defaults(); });

}  // namespace

// Gives the live set, not a copy: a function replaced through this reference stays in force for
// all callers until the next global reset.
SettingsDialogSet& SettingsDialogs() { return g_dialogs; }

// Walks the parts two at a time, name then patterns, and stops at the empty name that the closing
// "||" can leave. "*.txt;*.csv" becomes "*.txt *.csv", since Qt separates patterns by spaces.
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
