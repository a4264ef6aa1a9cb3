/*
 * Runs a folder dialog until the user cancels or accepts a folder that exists or can be made. Each
 * choice goes through MakeSurePathExists, which first walks the path without touching the disk,
 * then asks before creating what is missing. Only an accepted path reaches m_path, so a cancelled
 * run leaves the earlier value.
 */
#include "app/ui/widgets/CPathDialog.h"

#include <QFileDialog>
#include <cstdio>
#include <sys/stat.h>

#include "core/MessageBox.h"
#include "core/TextHelpers.h"
#include "settings/ui/FileDialogs.h"

namespace kalvo {
namespace {

bool IsFolder(const std::string& p) {
  struct stat st;
  return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string Format(const char* fmt, const std::string& path) {
  char buf[4096];
  std::snprintf(buf, sizeof buf, fmt, path.c_str());
  return buf;
}

}  // namespace

CPathDialog::CPathDialog(const std::string& caption, const std::string& title,
                         const std::string& initialPath, QWidget* parent)
    : m_caption(caption), m_title(title), m_initial(initialPath), m_parent(parent) {}

int CPathDialog::IsFileNameValid(const std::string& name) {
  if (name.empty()) return 0;
  auto edge = [](char c) { return c == '\t' || c == ' ' || c == '.'; };
  // This also rejects "." and "..", so a path such as /data/../x counts as invalid.
  if (edge(name.front()) || edge(name.back())) return 0;
  if (name.find_first_of("\"*/:<>?\\|") != std::string::npos) return 0;
  return 1;
}

// Folders are absolute paths with "/" between the levels; a final "/" is not a folder name.
int CPathDialog::CreateDirectoryPath(const std::string& path, bool checkOnly) {
  // The root "/" alone is refused here too, like an empty or relative path.
  if (path.size() <= 1 || path[0] != '/') return 1;
  if (path.back() == '/') return 1;
  std::string built;
  for (const std::string& level : SplitText(path.substr(1), "/")) {
    if (!IsFileNameValid(level)) return 1;
    built += "/" + level;
    if (!checkOnly) {
      if (!IsFolder(built)) ::mkdir(built.c_str(), 0755);
      // The folder itself decides, not the result of mkdir, so one that another process made in
      // between still counts.
      if (!IsFolder(built)) return 2;
    }
  }
  return 0;
}

int CPathDialog::MakeSurePathExists(const std::string& path) {
  // Checking every level first keeps a bad name from leaving half a path behind: for /a/b?/c,
  // creating at once would make /a before b? is refused.
  int check = CreateDirectoryPath(path, true);
  if (check == 1) {
    ShowMessage(Format("Der Ordner:\n\n%s\n\nist ungültig. Bitte um Neueingabe.", path));
    return 1;
  }
  if (IsFolder(path)) return 0;
  if (ShowMessage(
          Format("Der Ordner:\n\n%s\n\nexistiert nicht. Wollen Sie diesen Ordner erstellen?", path),
          MessageButtons::YesNo) != DialogResult::Yes)
    return -1;
  if (CreateDirectoryPath(path, false) != 0) {
    ShowMessage(Format("Der Ordner:\n\n%s\n\nkann nicht erstellt werden. Bitte testen.", path));
    return 2;
  }
  return 0;
}

int CPathDialog::DoModal() {
  QFileDialog dlg(m_parent, QString::fromStdString(m_caption.empty() ? m_title : m_caption),
                  QString::fromStdString(m_initial));
  dlg.setFileMode(QFileDialog::Directory);
  dlg.setOption(QFileDialog::ShowDirsOnly, true);
  SpeakGerman(dlg);
  dlg.setLabelText(QFileDialog::LookIn, QString::fromStdString(m_title));
  for (;;) {
    if (dlg.exec() != QDialog::Accepted) return 2;
    QStringList chosen = dlg.selectedFiles();
    // An empty selection becomes an empty path, which gets the invalid-folder message and brings
    // the dialog back.
    std::string path = chosen.isEmpty() ? std::string() : chosen.front().toStdString();
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    if (MakeSurePathExists(path) == 0) {
      m_path = path;
      return 1;
    }
  }
}

}  // namespace kalvo
