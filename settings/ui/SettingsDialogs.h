#pragma once
// The dialogs the settings pages and CPers open to choose something: files, folders, colours,
// fonts, data sources, tables and columns. Tests answer in place of a person; nullopt stands for
// a cancelled dialog.
#include <functional>
#include <optional>
#include <string>
#include <utility>

class QWidget;

namespace kalvo {

struct SettingsDialogSet {
  // filter as the pages give it ("Text Dateien|*.txt|Alle Dateien|*.*||"), default extension.
  std::function<std::optional<std::string>(QWidget*, const std::string& filter,
                                           const std::string& defaultExt)>
      pickFile;
  std::function<std::optional<std::string>(QWidget*, const std::string& title,
                                           const std::string& initialFolder)>
      pickFolder;
  std::function<std::optional<unsigned>(QWidget*)> pickColour;  // a Windows colour value
  std::function<std::optional<std::pair<std::string, int>>(QWidget*, const std::string& face,
                                                           int points)>
      pickFont;
  std::function<std::optional<std::string>(QWidget*)> pickDataSource;
  // kind 0 addresses, 1 products, 2 document headers, 3 document lines.
  std::function<std::optional<std::string>(QWidget*, int kind, const std::string& dsn,
                                           const std::string& uid, const std::string& pwd)>
      pickTable;
  // Empty connection texts mean the configured ones.
  std::function<std::optional<std::string>(QWidget*, bool productColumns, const std::string& dsn,
                                           const std::string& uid, const std::string& pwd,
                                           const std::string& table)>
      pickColumn;
};

SettingsDialogSet& SettingsDialogs();

// "Name|*.a|Other|*.b||" as a Qt file-dialog filter ("Name (*.a);;Other (*.b)").
std::string QtFileFilter(const std::string& filter);

}  // namespace kalvo
