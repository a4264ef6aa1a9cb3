#include "messaging/mailjob/AccountFiles.h"

#include <cstdio>
#include <sys/stat.h>

#include "core/DataFolder.h"
#include "core/CustomerFiles.h"
#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/LogSink.h"
#include "core/MessageBox.h"
#include "core/cipher/FileCipher.h"
#include "messaging/PostieFetch.h"
#include "platform/Files.h"

namespace kalvo {
namespace {

// Received files carry four characters more than the name they are stored under.
constexpr size_t kTransferSuffix = 4;

std::string Format(const char* format, const std::string& path) {
  std::vector<char> buf(path.size() + 256);
  std::snprintf(buf.data(), buf.size(), format, path.c_str());
  return buf.data();
}

void Report(const std::string& text) {
  LogToEventLog(0, text);
  ShowMessage(text);
}

bool CopyOrSay(const std::string& from, const std::string& to, const std::string& named) {
  if (CopyFileOver(from, to)) return true;
  SystemMessageBox(Format("Die Datei '%s' kann nicht kopiert werden!", named), true);
  return false;
}

}  // namespace

std::vector<std::string> ReceivedFiles(const std::string& folder) {
  std::vector<std::string> names;
  ListFilesByPattern(EnsureTrailingSlash(folder) + "*.*", names);
  return names;
}

void PrepareAccountFolder(int account, size_t receivedCount) {
  const std::string folder = AccountFolder(account);
  if (receivedCount == 0 || FileExists(folder)) return;
  if (::mkdir(folder.c_str(), 0755) != 0)
    Report(Format("Fehler:Das Verzeichnis '%s' kann nicht ertellt werden!", folder));
  const std::string target = folder + "client.mdb";
  if (!CopyFileOver(EnsureTrailingSlash(Paths().ServerClientsFolder) + "client.mdb", target))
    Report(Format("Fehler:Die Datei '%s' kann nicht ertellt werden!", target));
}

TakenFile TakeOverReceivedFile(int account, const std::string& folder, const std::string& name) {
  TakenFile taken;
  std::string stored = SafeAttachmentName(name);
  stored = stored.size() > kTransferSuffix ? stored.substr(0, stored.size() - kTransferSuffix)
                                           : std::string();
  if (SafeAttachmentName(stored).empty()) {
    LogToEventLog(0, "Die Datei '" + name + "' ergibt keinen Dateinamen und wurde übergangen");
    taken.copied = true;
    return taken;
  }
  const std::string source = EnsureTrailingSlash(folder) + name;
  taken.target = AccountFolder(account) + stored;
  if (!CopyOrSay(source, taken.target, source)) {
    taken.copied = false;
    return taken;
  }
  taken.copied = true;
  CryptMain({"zk", taken.target, "/E", "/P:" + TransferPassword(), "/K"});
  return taken;
}

int SetupClientFolder(int account, const std::string& folder, const std::string& configFileName) {
  const std::vector<std::string> names = ReceivedFiles(folder);
  PrepareAccountFolder(account, names.size());
  bool profileTaken = false;
  for (const std::string& name : names) {
    TakenFile taken = TakeOverReceivedFile(account, folder, name);
    if (!taken.copied) return 0;
    if (taken.target.empty() || profileTaken || configFileName.empty()) continue;
    // Only the file's own name is compared: the folders above it are the server's.
    if (FileNamePart(taken.target).find(configFileName) == std::string::npos) continue;
    profileTaken = true;
    const std::string profile = AccountFolder(account) + "standard.cfg";
    if (!CopyOrSay(taken.target, profile, profile)) return 0;
  }
  return int(names.size());
}

}  // namespace kalvo
