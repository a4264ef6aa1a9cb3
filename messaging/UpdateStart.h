#pragma once
// What the update command hands to kalvoupd: the prepared update folder and the two words of
// its command line.
#include <string>
#include <vector>

namespace kalvo {

// Why an update address cannot be handed on, as the user is told; empty when it can. Only web
// addresses are fetched, and kalvoupd splits its line at the first blank.
std::string UpdateAddressProblem(const std::string& updateUrl);

// The archive's address with the moment and the screen size as its query.
std::string UpdateArchiveAddress(const std::string& updateUrl, int date, int time, int screenWidth,
                                 int screenHeight);

// The words kalvoupd is started with: the archive's address and the target in the update folder.
std::vector<std::string> UpdateDownloadWords(const std::string& archiveAddress,
                                             const std::string& updateFolder);

// Empties the update folder and copies the data folder's UPDATE.EIN, when there is one, into it
// as UPDATE.BAT (a plain file: nothing runs it). False when that copy failed; the folder is
// emptied regardless.
bool PrepareUpdateFolder(const std::string& dataFolder, const std::string& updateFolder);

}  // namespace kalvo
