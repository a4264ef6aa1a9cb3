#pragma once
// The online window's addresses and caption, and the program's own pages it shows.
#include <optional>
#include <string>

namespace kalvo {

// The program's own pages live under the "res" scheme: "res://" + program file + "/" + name.
constexpr const char* kBlankStartPage = "VERBINDUNG_AUFBAU";
// Shown in place of a help page the data folder lacks.
constexpr const char* kHelpMissingPage = "HILFE_FEHLT";
std::string ResourceUrl(const std::string& programFile, const std::string& name);

// The HTML of an embedded page, addressed by its full "res://" address; absent for anything
// that is not one of this program's pages.
std::optional<std::string> EmbeddedPage(const std::string& address, const std::string& programFile);

// The address as the window keeps it: an embedded page's address is never shown.
std::string ShownAddress(const std::string& address);

// "Online-Fenster " + the page title in quotes (when it is not an embedded address) + " URL:" +
// the shown address.
std::string OnlineCaption(const std::string& title, const std::string& address);

}  // namespace kalvo
