/*
 * Takes the files a job mail brought into an account's folder. SetupClientFolder lists them, has a
 * missing folder made, then passes each name to TakeOverReceivedFile, which copies, deciphers and
 * renames it into place. The two ways to fail differ: a file that does not decipher is refused and
 * the loop goes on, while a failed copy ends the whole run with 0. The path in TakenFile links the
 * steps, since a file without a target cannot become standard.cfg.
 */
#include "messaging/mailjob/AccountFiles.h"

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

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

// The format must hold exactly one %s. The 256 spare bytes are for the fixed text around the path;
// anything longer is cut by snprintf, not written past the end.
std::string Format(const char* format, const std::string& path) {
  std::vector<char> buf(path.size() + 256);
  std::snprintf(buf.data(), buf.size(), format, path.c_str());
  return buf.data();
}

Outcome Report(const std::string& text) {
  LogToEventLog(0, text);
  return Outcome::Failed(FailureKind::Device, text);
}

// named is just the path shown to the user: the source for a received file, the target for
// standard.cfg.
bool CopyOrSay(const std::string& from, const std::string& to, const std::string& named) {
  if (CopyFileOver(from, to)) return true;
  SystemMessageBox(Format("Die Datei '%s' kann nicht kopiert werden!", named), true);
  return false;
}

// Only a file enciphered with the transfer password is a customer's: anything else would be
// imported as whatever its bytes happen to say.
std::string DecipherRefusal(int result, const std::string& name) {
  switch (result) {
    case kCryptOk:
      return {};
    case kCryptNotEnciphered:
      return "Die Datei '" + name + "' ist nicht verschlüsselt und wurde nicht übernommen.";
    case kCryptWrongPassword:
      return "Die Datei '" + name +
             "' ist nicht mit dem Übertragungspasswort verschlüsselt und wurde nicht übernommen.";
    // A code without a case of its own still refuses the file, so a new result cannot pass as
    // success.
    default:
      return "Die Datei '" + name + "' kann nicht entschlüsselt werden und wurde nicht übernommen.";
  }
}

}  // namespace

std::vector<std::string> ReceivedFiles(const std::string& folder) {
  std::vector<std::string> names;
  ListFilesByPattern(EnsureTrailingSlash(folder) + "*.*", names);
  return names;
}

std::vector<Outcome> PrepareAccountFolder(int account, size_t receivedCount) {
  std::vector<Outcome> failures;
  const std::string folder = AccountFolder(account);
  // An existing folder is left as it is, so the template never replaces a client.mdb that an
  // account already has.
  if (receivedCount == 0 || FileExists(folder)) return failures;
  // mkdir makes one level, so the parent must exist. A failure does not return here: the copy is
  // still tried, and one call can report two failures.
  if (::mkdir(folder.c_str(), 0755) != 0)
    failures.push_back(
        Report(Format("Fehler:Das Verzeichnis '%s' kann nicht ertellt werden!", folder)));
  // The name is joined on directly, so AccountFolder has to end in a separator.
  const std::string target = folder + "client.mdb";
  if (!CopyFileOver(EnsureTrailingSlash(Paths().serverClientsFolder) + "client.mdb", target))
    failures.push_back(Report(Format("Fehler:Die Datei '%s' kann nicht ertellt werden!", target)));
  return failures;
}

TakenFile TakeOverReceivedFile(int account, const std::string& folder, const std::string& name) {
  TakenFile taken;
  std::string stored = SafeAttachmentName(name);
  // A safe name "auftrag.txt.abc" is stored as "auftrag.txt"; one of four characters or fewer
  // becomes empty and is skipped below.
  stored = stored.size() > kTransferSuffix ? stored.substr(0, stored.size() - kTransferSuffix)
                                           : std::string();
  if (SafeAttachmentName(stored).empty()) {
    LogToEventLog(0, "Die Datei '" + name + "' ergibt keinen Dateinamen und wurde übergangen");
    // Nothing was copied, but false would make SetupClientFolder stop; true with an empty target
    // makes it go on to the next file.
    taken.copied = true;
    return taken;
  }
  const std::string source = EnsureTrailingSlash(folder) + name;
  const std::string target = AccountFolder(account) + stored;
  // Deciphered beside its place first, so a file that does not decipher replaces nothing.
  const std::string staged = AccountFolder(account) + "." + stored + ".neu";
  if (!CopyOrSay(source, staged, source)) {
    ::unlink(staged.c_str());
    taken.copied = false;
    return taken;
  }
  taken.copied = true;
  // Works on the staged copy, so the received file itself stays enciphered.
  const int result = CryptMain({"zk", staged, "/E", "/P:" + TransferPassword(), "/K"});
  taken.refusal = DecipherRefusal(result, name);
  // Reached only after a clean result. Both paths lie in the same folder, so rename replaces an
  // older file in one step; if it fails, the file is refused like one that did not decipher.
  if (taken.refusal.empty() && ::rename(staged.c_str(), target.c_str()) != 0)
    taken.refusal = DecipherRefusal(kCryptReplaceFailed, name);
  if (!taken.refusal.empty()) {
    ::unlink(staged.c_str());
    LogToEventLog(0, "Konto " + AccountFolder(account) + ": " + taken.refusal);
    return taken;
  }
  // Set last, so a target that is not empty means the deciphered file is in place.
  taken.target = target;
  return taken;
}

int SetupClientFolder(int account, const std::string& folder, const std::string& configFileName,
                      const std::function<void(const Outcome&)>& tell,
                      std::vector<std::string>* refusals) {
  const std::vector<std::string> names = ReceivedFiles(folder);
  // tell must hold a function, as calling an empty std::function throws.
  for (const Outcome& failure : PrepareAccountFolder(account, names.size())) tell(failure);
  bool profileTaken = false;
  for (const std::string& name : names) {
    TakenFile taken = TakeOverReceivedFile(account, folder, name);
    // Files taken over before this one stay in the account's folder.
    if (!taken.copied) return 0;
    if (!taken.refusal.empty() && refusals) refusals->push_back(taken.refusal);
    // An empty configuration name has to be ruled out here, because find would match it in every
    // file name and make the first file standard.cfg.
    if (taken.target.empty() || profileTaken || configFileName.empty()) continue;
    // Only the file's own name is compared: the folders above it are the server's.
    if (FileNamePart(taken.target).find(configFileName) == std::string::npos) continue;
    profileTaken = true;
    const std::string profile = AccountFolder(account) + "standard.cfg";
    if (!CopyOrSay(taken.target, profile, profile)) return 0;
  }
  // Counts names received, not files stored: three files with one refused still give 3.
  return int(names.size());
}

}  // namespace kalvo
