#include "settings/FieldChecks.h"

#include "core/FileHelpers.h"
#include "core/MessageBox.h"
#include "platform/FileLookup.h"
#include "platform/Files.h"

namespace kalvo {

std::string PageFilePath(const std::string& name) {
  std::string path = NormalizeSeparators(name);
  return FindFile(path).value_or(path);
}

bool CheckField(FieldCheck check, const std::string& text) {
  switch (check) {
    case FieldCheck::FileOrEmpty:
      if (text.empty()) return true;
      [[fallthrough]];
    case FieldCheck::File:
      if (FileExists(PageFilePath(text))) return true;
      ShowMessage("Ungültiger Dateiname");
      return false;
    case FieldCheck::Folder: {
      if (text.empty()) return true;
      const std::string folder = NormalizeSeparators(text);
      IsFolderWritable(folder);
      if (FileExists(folder)) return true;
      ShowMessage("Ungültiger Verzeichnisname");
      return false;
    }
    default:
      return true;
  }
}

}  // namespace kalvo
