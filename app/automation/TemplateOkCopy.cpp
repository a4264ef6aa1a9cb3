/*
 * Manages the marker file beside a template: its name is always derived through OkCopyPath, and
 * its content is the template's own bytes.
 */
#include "app/automation/TemplateOkCopy.h"

#include <cerrno>
#include <unistd.h>

#include "core/StagedLeftovers.h"
#include "core/config/TextFileLines.h"
#include "platform/Files.h"

namespace kalvo {

std::string OkCopyPath(const std::string& templatePath) { return templatePath + ".OK"; }

bool RemoveOkCopy(const std::string& templatePath) {
  // A copy that was not there counts as removed; errno is read only after unlink has failed.
  return ::unlink(OkCopyPath(templatePath).c_str()) == 0 || errno == ENOENT;
}

std::vector<std::string> SweepStagedOkCopies(const std::string& templatePath, std::time_t now) {
  const std::string name = FileNamePart(OkCopyPath(templatePath));
  // The filter limits the sweep to this template's copy, leaving staged files of other targets in
  // the folder alone.
  return RemoveStaleStagedCopies(
      FolderPart(templatePath), [&](const std::string& target) { return target == name; }, now);
}

std::optional<std::string> WriteOkCopy(const std::string& templatePath) {
  const std::string copy = OkCopyPath(templatePath);
  const BoundedRead read = ReadRegularFile(templatePath, kMaxTextFileBytes);
  int error = read.error;
  if (read.bytes) {
    if (WriteFileAtomic(copy, *read.bytes)) return std::nullopt;
    // Taken at once, before a later call can overwrite errno.
    error = errno;
  }
  const std::string reason =
      read.bytes ? FileErrorReason(error) : "die Vorlage kann nicht gelesen werden";
  return "Die Rückmeldedatei '" + copy + "' konnte nicht geschrieben werden: " + reason + "!";
}

}  // namespace kalvo
