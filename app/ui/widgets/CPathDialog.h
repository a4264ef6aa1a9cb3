#pragma once
// A folder picker with a typed folder that is offered for creation, all missing levels included.
#include <QString>
#include <string>

class QWidget;

namespace kalvo {

class CPathDialog {
 public:
  CPathDialog(const std::string& caption, const std::string& title, const std::string& initialPath,
              QWidget* parent = nullptr);
  int DoModal();  // 1 when a folder was accepted
  std::string GetPathName() const { return m_path; }

  static int IsFileNameValid(const std::string& name);
  // 0 fine, 1 not a valid path, 2 a folder could not be created.
  static int CreateDirectoryPath(const std::string& path, bool checkOnly);
  // 0 exists or created, -1 the user declined, 1 or 2 as above after the message.
  static int MakeSurePathExists(const std::string& path);

 private:
  std::string m_caption, m_title, m_initial, m_path;
  QWidget* m_parent;
};

}  // namespace kalvo
