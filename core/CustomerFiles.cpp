#include "core/CustomerFiles.h"

#include <cstdio>

#include "core/Globals.h"
#include "platform/FileLookup.h"
#include "platform/Files.h"

namespace kalvo {

std::string FindFileName(const std::string& pattern) {
  auto names = ListMatchingFiles(FolderPart(pattern), FileNamePart(pattern));
  return names.empty() ? FileNamePart(pattern) : names.back();
}

std::string AccountFolder(int account) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%08d/", account);
  return EnsureTrailingSlash(Paths().serverClientsFolder) + buf;
}

std::string CustomerFilePath(const std::string& name) {
  int account = State().serverClientNumber;
  if (account == 0) return name;
  // Names arrive with an account's profile by e-mail: only a plain file name inside the
  // account's folder is taken, never a way out of it.
  std::string file = FileNamePart(name);
  if (file.empty() || file == "." || file == "..") return {};
  std::string folder = AccountFolder(account);
  return folder + FindFileName(folder + file);
}

}  // namespace kalvo
