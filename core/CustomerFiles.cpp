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
  return EnsureTrailingSlash(Paths().ServerClientsFolder) + buf;
}

std::string CustomerFilePath(const std::string& name) {
  int account = State().ServerClientNumber;
  if (account == 0) return name;
  std::string folder = AccountFolder(account);
  return folder + FindFileName(folder + FileNamePart(name));
}

}  // namespace kalvo
