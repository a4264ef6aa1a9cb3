#pragma once
// The first steps of the start-up that settle and check the data folder.
#include <ctime>
#include <string>
#include <vector>

namespace kalvo {

// The data folder: the start folder when it holds DocData; else $HOME/kalvo/, seeded from the
// start data on first run (never overwriting a file that is there). Makes it the current folder
// and returns it with a trailing "/". A home folder that cannot be entered is reported and the
// start folder is used. A folder that is a source checkout (it holds .git or CMakeLists.txt, as a
// clone made as ~/kalvo does) is refused with a message naming it: empty, nothing written there.
std::string ChooseDataFolder(const std::string& startFolder, const std::string& homeFolder,
                             const std::string& startDataFolder);

// The refusal's message for such a folder.
std::string SourceCheckoutMessage(const std::string& folder);

// Copies every file of from into to unless a file of that name is there; creates to.
void CopyFolderWithoutOverwriting(const std::string& from, const std::string& to);

// Copies kalvo.cfg to <host>.tes and deletes the copy; false when the folder is not writable
// (also when kalvo.cfg is missing), with the system's error number in error when given.
[[nodiscard]] bool WriteTest(const std::string& dataFolder, const std::string& hostName,
                             int* error = nullptr);
// The write tests' copies a killed start left staged (".HOST.tes.xxxxxx"), once old; the names.
std::vector<std::string> SweepWriteTestLeftovers(const std::string& dataFolder, std::time_t now);
// The message of a failed write test: missing rights (or the profile list) get the request to
// start with them; any other cause (a full disk, an I/O error) is named as it is.
std::string WriteTestFailedMessage(const std::string& dataFolder, int error = 0);

// Files left in the update folder that the data folder lacks are taken over.
void PickUpUpdateFiles(const std::string& dataFolder);

// The update folder's kalvoupd replaces the one beside the program, which the update command
// starts, when it has exactly our own updater's size; it is removed from the update folder only
// after a successful copy.
[[nodiscard]] bool ReplaceUpdater(const std::string& updateFolder, const std::string& programFolder,
                                  long long expectedSize);

// The mailer of HTML mail: the program's kalvopostie is placed in the data folder's postie
// folder, where HTML mail looks for it, when it is missing there or older. Returns the path to
// start, empty when there is none.
std::string PlacePostie(const std::string& dataFolder, const std::string& programFolder);

// The mailer of HTML mail, started where it is: the program's own kalvopostie, else one placed
// in the data folder's postie folder; empty when there is none.
std::string FindPostie(const std::string& dataFolder, const std::string& programFolder);

// The mail-job server's folder: what the start data ship for it (settings, profile, the account
// database and the account template Kunden/client.mdb) is copied in where it is missing, and
// kalvopostie placed in its postie folder as PlacePostie does. Returns the postie path, empty
// when there is none.
std::string PrepareServerFolder(const std::string& serverFolder, const std::string& programFolder);

// The working folders below the data folder, created when missing; a folder that cannot be
// created is logged, and its message comes back for the start to show.
[[nodiscard]] std::vector<std::string> CreateWorkingFolders(const std::string& dataFolder);

[[nodiscard]] bool CopyFileOver(const std::string& from, const std::string& to);

}  // namespace kalvo
