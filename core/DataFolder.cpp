/*
 * Settles which folder holds the business data, fills it on a first run and keeps its helper
 * programs and pictures in place. ChooseDataFolder changes the process's current folder and
 * returns a path ending in "/"; the other functions append names directly to the folders they are
 * given, so they need that same form. Single files are replaced through CopyFileOver, while whole
 * folders go through CopyFolderWithoutOverwriting, which only adds what is missing. Apart from the
 * current folder, no state is shared between the calls.
 */
#include "core/DataFolder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

#include "core/FileHelpers.h"
#include "core/LogSink.h"
#include "core/MessageBox.h"
#include "core/StagedLeftovers.h"
#include "platform/Files.h"

namespace fs = std::filesystem;

namespace kalvo {
namespace {

// stat follows symbolic links, so a link to a folder counts as one; a missing or unreadable path
// gives false.
bool IsFolder(const std::string& p) {
  struct stat st;
  return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// When getcwd fails, for example because the path is longer than the buffer, "./" still names the
// same folder for relative access.
std::string CurrentFolder() {
  char buf[4096];
  return ::getcwd(buf, sizeof buf) ? EnsureTrailingSlash(buf) : std::string("./");
}

// The business data would sit among the sources, where a clean of the checkout deletes them.
bool IsSourceCheckout(const std::string& folder) {
  return FileExists(folder + ".git") || FileExists(folder + "CMakeLists.txt");
}

// The empty result tells the caller that there is no data folder. Both calls come before any chdir
// or write, so a refusal changes nothing.
std::string RefuseCheckout(const std::string& folder) {
  SystemMessageBox(SourceCheckoutMessage(folder));
  return {};
}

}  // namespace

std::string SourceCheckoutMessage(const std::string& folder) {
  return "Der Ordner '" + folder +
         "' enthält Quelltexte (.git oder CMakeLists.txt) und kann nicht das Datenverzeichnis "
         "sein: ein Aufräumen der Quelltexte löschte dort die Geschäftsdaten.\n\nBitte legen Sie "
         "die Quelltexte in einen anderen Ordner als '" + folder + "' (zum Beispiel ~/src/kalvento) "
         "und starten Sie erneut.";
}

// The source is read completely before the target is touched, so an unreadable source leaves the
// target alone. Callers that copy a program set its execute bits afterwards.
bool CopyFileOver(const std::string& from, const std::string& to) {
  auto bytes = ReadFileBytes(from);
  return bytes && WriteFileAtomic(to, *bytes);
}

void CopyFolderWithoutOverwriting(const std::string& from, const std::string& to) {
  std::error_code ec;
  fs::create_directories(to, ec);
  // Every copy is on the disk before it takes its name, as one by one, but the disk is waited
  // for once for the folder rather than once per file.
  std::vector<std::unique_ptr<StagedFile>> copies;
  // With ec given, a folder that cannot be opened yields an empty iteration, so a missing source
  // simply copies nothing.
  for (const auto& entry : fs::directory_iterator(from, ec)) {
    // Subfolders are not descended into; callers that need one copy it with a call of its own.
    if (!entry.is_regular_file()) continue;
    fs::path target = fs::path(to) / entry.path().filename();
    if (fs::exists(target)) continue;
    auto bytes = ReadFileBytes(entry.path().string());
    auto copy = std::make_unique<StagedFile>();
    // A file that cannot be read or staged is left out and the others go on.
    if (bytes && copy->Write(target.string(), *bytes, 0644, false)) copies.push_back(std::move(copy));
  }
  // All syncs are started before the first is waited for. The flags in synced have the same index
  // as copies, so neither list may be reordered before the commits.
  for (auto& copy : copies) copy->StartSync();
  std::vector<bool> synced;
  for (auto& copy : copies) synced.push_back(copy->FinishSync());
  for (size_t i = 0; i < copies.size(); ++i)
    // A copy that cannot take its name leaves the target as it was, as a missing seed does.
    if (synced[i]) static_cast<void>(copies[i]->Commit());
}

std::string ChooseDataFolder(const std::string& startFolder, const std::string& homeFolder,
                             const std::string& startDataFolder) {
  std::string start = EnsureTrailingSlash(startFolder);
  if (FileExists(start + "DocData") || homeFolder.empty()) {
    if (FileExists(start + "DocData") && IsSourceCheckout(start)) return RefuseCheckout(start);
    if (::chdir(start.c_str()) != 0) {
    }
    // The folder is asked for again instead of returning start: the result is then where the
    // process really is, even if chdir failed or start was relative.
    return CurrentFolder();
  }
  std::string home = EnsureTrailingSlash(homeFolder) + "kalvo/";
  // This check stands before the seeding, which would otherwise write business data into the
  // checkout.
  if (IsSourceCheckout(home)) return RefuseCheckout(home);
  if (FileExists(home + "DocData")) {
    if (::chdir(home.c_str()) != 0) {
      SystemMessageBox("Datenverzeichnis konnte nicht gesetzt werden!");
      // Going back to start makes CurrentFolder below return the start folder, not the home folder
      // that could not be entered.
      if (::chdir(start.c_str()) != 0) {
      }
    }
    return CurrentFolder();
  }
  // First run: seed the home folder from the start data, keeping whatever is already there.
  std::error_code ec;
  fs::create_directories(home, ec);
  std::string seed = EnsureTrailingSlash(startDataFolder);
  // This brings over only the files directly in the start data; the loop below handles the
  // subfolders.
  if (IsFolder(seed)) CopyFolderWithoutOverwriting(seed, home);
  if (::chdir(home.c_str()) != 0) {
    if (::chdir(start.c_str()) != 0) {
    }
    return CurrentFolder();
  }
  // Each folder is created even when the start data have none of that name. Once DocData exists,
  // later starts take the branch above and do not seed again.
  for (const char* sub : {"DocData", "Sql", "Vorlagen", "Hilfe"}) {
    fs::create_directories(home + sub, ec);
    if (IsFolder(seed + sub)) CopyFolderWithoutOverwriting(seed + sub, home + sub);
  }
  if (::chdir(home.c_str()) != 0) {
  }
  return CurrentFolder();
}

bool WriteTest(const std::string& dataFolder, const std::string& hostName, int* error) {
  std::string copy = dataFolder + hostName + ".tes";
  // Cleared so that a failure without a system error reports 0 and not a number left from an
  // earlier call.
  errno = 0;
  // The copy is deleted at once: it only has to be written, not synced to the disk.
  std::optional<std::string> bytes = ReadFileBytes(dataFolder + "kalvo.cfg");
  StagedFile staged;
  // The steps stop at the first failure, so errno is read before a later step could change it.
  if (!bytes || !staged.Write(copy, *bytes, 0644, false) || !staged.Commit()) {
    if (error) *error = errno;
    return false;
  }
  ::unlink(copy.c_str());
  // Successful calls may leave errno set, so success reports a plain 0.
  if (error) *error = 0;
  return true;
}

std::vector<std::string> SweepWriteTestLeftovers(const std::string& dataFolder, std::time_t now) {
  return RemoveStaleStagedCopies(
      dataFolder,
      [](const std::string& target) {
        // Something must stand before the ending: "PC1.tes" matches, a bare ".tes" does not.
        return target.size() > 4 && target.compare(target.size() - 4, 4, ".tes") == 0;
      },
      now);
}

std::string WriteTestFailedMessage(const std::string& dataFolder, int error) {
  // 0 stands for a failure without a known cause, and ENOENT also arises when kalvo.cfg is
  // missing. Other errors, such as ENOSPC, fall through to the system's own text.
  if (error == 0 || error == EACCES || error == EPERM || error == EROFS || error == ENOENT)
    return "Bitte starten Sie das Programm mit als Administrator! (ERROR:1)\n\nIm Verzeichnis: '" +
           dataFolder + "' besitzen Sie keine Schreibrechte!";
  return "Im Verzeichnis: '" + dataFolder + "' kann nicht geschrieben werden: " +
         std::strerror(error) + " (ERROR:1)";
}

void PickUpUpdateFiles(const std::string& dataFolder) {
  for (const char* name : {"marke.bmp", "quolmer.bmp"}) {
    std::string target = dataFolder + name;
    // The source stays in Update/ even after a successful copy; the test on the target keeps later
    // starts from copying it again.
    std::string source = dataFolder + "Update/" + name;
    // A copy that fails leaves the picture in Update/: the next start takes it up again.
    if (!FileExists(target) && FileExists(source)) static_cast<void>(CopyFileOver(source, target));
  }
}

bool ReplaceUpdater(const std::string& updateFolder, const std::string& programFolder,
                    long long expectedSize) {
  std::string source = updateFolder + "kalvoupd";
  struct stat st;
  // The exact size keeps a partly transferred file from being installed. An expected size of 0 is
  // refused, as an empty file would match it.
  if (expectedSize <= 0 || ::stat(source.c_str(), &st) != 0 || st.st_size != expectedSize)
    return false;
  // The source is removed last, so a start interrupted before that finds it again and repeats the
  // replacement.
  std::string target = programFolder + "kalvoupd";
  if (!CopyFileOver(source, target)) return false;  // keep the new one for the next start
  ::chmod(target.c_str(), 0755);
  ::unlink(source.c_str());
  return true;
}

std::string PlacePostie(const std::string& dataFolder, const std::string& programFolder) {
  const std::string target = dataFolder + "postie/kalvopostie";
  const std::string source = programFolder + "kalvopostie";
  std::error_code ec;
  // Comparing the paths avoids copying the file onto itself. Equal write times do not copy, and
  // without a source the placed file stays and is returned.
  if (fs::exists(source, ec) && source != target &&
      (!fs::exists(target, ec) || fs::last_write_time(source, ec) > fs::last_write_time(target, ec))) {
    // A copy that fails leaves the one that was there.
    if (CopyFileOver(source, target)) ::chmod(target.c_str(), 0755);
  }
  return FileExists(target) ? target : std::string();
}

std::string FindPostie(const std::string& dataFolder, const std::string& programFolder) {
  // The order decides: the program's own copy wins even over a newer placed one. Nothing is copied
  // here, and a file without execute permission is passed over.
  for (const std::string& path : {programFolder + "kalvopostie", dataFolder + "postie/kalvopostie"})
    if (::access(path.c_str(), X_OK) == 0) return path;
  return {};
}

std::string PrepareServerFolder(const std::string& serverFolder, const std::string& programFolder) {
  const std::string seed = programFolder + "StartDat/Server/";
  // Nothing the operator has set up is ever overwritten.
  if (IsFolder(seed)) {
    CopyFolderWithoutOverwriting(seed, serverFolder);
    // Kunden/ needs its own call because the copy above takes only the files at the top level.
    CopyFolderWithoutOverwriting(seed + "Kunden/", serverFolder + "Kunden/");
  }
  std::error_code ec;
  // Creates postie/ along with files/, so the folder is there when PlacePostie copies into it.
  fs::create_directories(serverFolder + "postie/files", ec);
  return PlacePostie(serverFolder, programFolder);
}

std::vector<std::string> CreateWorkingFolders(const std::string& dataFolder) {
  std::vector<std::string> failures;
  // mkdir creates one level only, so a parent must stand before its child, as PdfSich/ does before
  // PdfSich/Vorlagen/.
  for (const char* sub : {"postie/", "DocData/", "Sql/", "Vorlagen/", "PdfSich/",
                          "PdfSich/Vorlagen/", "Update/", "Data/", "autopdf/"}) {
    std::string path = dataFolder + sub;
    if (IsFolder(path)) continue;
    // A failure does not end the loop, so one start reports all folders that could not be created.
    // A plain file of that name also ends up here.
    if (::mkdir(path.c_str(), 0755) != 0) {
      char buf[2048];
      std::snprintf(buf, sizeof buf, "Fehler:Das Verzeichnis '%s' kann nicht ertellt werden!",
                    path.c_str());
      LogToEventLog(0, buf);
      failures.push_back(buf);
    }
  }
  return failures;
}

}  // namespace kalvo
