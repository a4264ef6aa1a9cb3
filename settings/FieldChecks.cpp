/*
 * Turns a typed file or folder name into the form this system can find and decides whether its
 * field may be left.
 */
#include "settings/FieldChecks.h"

#include "core/FileHelpers.h"
#include "platform/FileLookup.h"
#include "platform/Files.h"

namespace kalvo {

std::string PageFilePath(const std::string& name) {
  std::string path = NormalizeSeparators(name);
  // A name that is not found comes back with only its separators changed, so callers can still
  // test it with FileExists.
  return FindFile(path).value_or(path);
}

Outcome CheckField(FieldCheck check, const std::string& text) {
  switch (check) {
    case FieldCheck::FileOrEmpty:
      if (text.empty()) return {};
      [[fallthrough]];
    case FieldCheck::File:
      if (FileExists(PageFilePath(text))) return {};
      return Outcome::Failed(FailureKind::Refused, "Ungültiger Dateiname");
    case FieldCheck::Folder: {
      if (text.empty()) return {};
      const std::string folder = NormalizeSeparators(text);
      IsFolderWritable(folder);
      if (FileExists(folder)) return {};
      return Outcome::Failed(FailureKind::Refused, "Ungültiger Verzeichnisname");
    }
    default:
      return {};
  }
}

}  // namespace kalvo
