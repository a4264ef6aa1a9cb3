/*
 * Prepares what an update run needs: a checked address, the download words and a freshly emptied
 * update folder. Nothing is downloaded or started here. Folder names are joined to file names as
 * they stand, so they must end with a separator.
 */
#include "messaging/UpdateStart.h"

#include "core/FileHelpers.h"
#include "platform/FileLookup.h"
#include "platform/Files.h"
#include "updater/UpdateAddress.h"

namespace kalvo {

std::string UpdateAddressProblem(const std::string& updateUrl) {
  if (updateUrl.find(' ') == std::string::npos && kalvoupd::IsAcceptedAddress(updateUrl)) return {};
  return "Die Update-Adresse '" + updateUrl +
         "' ist keine gültige http- oder https-Adresse!\nDas Update wurde nicht gestartet.";
}

// The query is appended with its own "?", so updateUrl must not carry one already. Date and time
// are written one after the other: 20250314 and 143005 give DATUM=20250314143005.
std::string UpdateArchiveAddress(const std::string& updateUrl, int date, int time, int screenWidth,
                                 int screenHeight) {
  return updateUrl + "?DATUM=" + std::to_string(date) + std::to_string(time) + "&RES=" +
         std::to_string(screenWidth) + "x" + std::to_string(screenHeight);
}

std::vector<std::string> UpdateDownloadWords(const std::string& archiveAddress,
                                             const std::string& updateFolder) {
  return {archiveAddress, updateFolder + "KALVO.ZIP"};
}

bool PrepareUpdateFolder(const std::string& dataFolder, const std::string& updateFolder) {
  if (updateFolder.empty()) return false;  // never the current folder in its place
  // Emptied before UPDATE.EIN is looked for, so that an UPDATE.BAT from an earlier run does not
  // remain when there is none.
  DeleteFilesByPattern(updateFolder, "*.*");
  auto source = FindFile(dataFolder + "UPDATE.EIN");
  // A data folder without UPDATE.EIN has nothing to hand on: a stock install.
  if (!source) return true;
  auto bytes = ReadFileBytes(*source);
  return bytes && WriteFileAtomic(updateFolder + "UPDATE.BAT", *bytes, 0644);
}

}  // namespace kalvo
