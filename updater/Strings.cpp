/*
 * Holds the downloader's texts in one constant table and looks them up by id.
 */
#include "updater/Strings.h"

#include <utility>

namespace kalvoupd {
namespace {

// A status code's text has the id 105 + code: code 5 gives 110, "Downloading data...". Inserting
// an id in that run would shift the texts of the later codes. Entry 131 is a printf format whose
// two %lu each need an unsigned long argument.
const std::pair<int, const char*> kStrings[] = {
    {101, "&About Download..."},
    // The failures speak German, as the rest of the program does.
    {102, "Die Adresse ist ungültig: geladen werden nur http- und https-Adressen."},
    {103, "Der Download konnte nicht gestartet werden."},
    {104, "Download"},
    {105, "Stopp"},
    // 106 to 129: the bind-status codes 1 to 24.
    {106, "Finding resource..."},
    {107, "Connecting..."},
    {108, "Redirecting..."},
    {109, "Begin download data"},
    {110, "Downloading data..."},
    {111, "End download data"},
    {112, "Begin download components"},
    {113, "Installing components..."},
    {114, "End download components"},
    {115, "Using cached copy..."},
    {116, "Sending request..."},
    {117, "Class ID available"},
    {118, "MIME type available"},
    {119, "Cache filename available"},
    {120, "Begin sync operation"},
    {121, "End sync operation"},
    {122, "Begin upload data"},
    {123, "Uploading data..."},
    {124, "End upload data"},
    {125, "Protocol class ID"},
    {126, "Encoding..."},
    {127, "Verfied MIME type available"},
    {128, "Class install location"},
    {129, "Decoding..."},
    {130, "???"},
    {131, "  %lu of %lu"},
    {132, "Der Download ist fehlgeschlagen!"},
    {133, "Canceled."},
    {57344, "Download"},
};

}  // namespace

std::string LoadString(int id) {
  for (const auto& [key, text] : kStrings)
    if (key == id) return text;
  return {};
}

}  // namespace kalvoupd
