/*
 * Stores an address search as a two-line file and reads it back, checking the field against the
 * address table before a query is handed out. Deleting asks first, and the sample files are
 * written only when they are missing.
 */
#include "data/SavedQueries.h"

#include <unistd.h>

#include <vector>

#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/LogSink.h"
#include "core/LosingWorkQuestion.h"
#include "core/config/TextFileLines.h"
#include "data/AddressSearch.h"
#include "data/TableFields.h"
#include "platform/Cp1252.h"

namespace kalvo {

SavedQuery SaveAddressQuery(const std::string& path, const AddressQuery& query) {
  if (path.size() < 4)
    return {false,
            Outcome::Failed(FailureKind::Refused, "Bitte geben Sie mehr als 3 Zeichen ein!")};
  // Replaced, not appended to: the old query must not stay in front of the new one.
  ::unlink(path.c_str());
  // Counts as written only when AppendToFile returns 1; the refusal stays empty even if the write
  // fails.
  return {AppendToFile(path, Utf8ToCp1252(query.field + "\r\n" + query.term)) == 1, {}};
}

LoadedQuery LoadAddressQuery(const std::string& path) {
  std::vector<std::string> lines;
  std::string unread;
  // The reader's message is caught in unread. If it stays empty, the file was merely too short,
  // which gives no query but no failure either.
  if (ReadTextFileLines(path, lines, [&unread](const std::string& text) { unread = text; }) < 2)
    return {std::nullopt,
            unread.empty() ? Outcome() : Outcome::Failed(FailureKind::NotFound, std::move(unread))};
  if (!AcceptAddressColumn(lines[0])) {
    std::string text = UnknownSearchFieldMessage(lines[0]);
    LogToEventLog(0, text);
    return {std::nullopt, Outcome::Failed(FailureKind::Refused, std::move(text))};
  }
  return {AddressQuery{lines[0], lines[1]}, {}};
}

bool DeleteAddressQuery(const std::string& path) {
  if (!FileExists(path)) return false;
  // Any answer but Yes keeps the file.
  if (AskBeforeWorkIsLost("Soll diese Abfrage '" + path + "' wirklich gelöscht werden?") != DialogResult::Yes)
    return false;
  return ::unlink(path.c_str()) == 0;
}

std::string EnsureSampleQuery(const std::string& fileName) {
  // The name is appended directly, so the folder must end with its separator.
  std::string path = Paths().sqlQueryFolder + fileName;
  if (!FileExists(path)) {
    // Every name other than "MusterR.sql" gets the text with 1.
    const char* text = fileName == "MusterR.sql" ? "ID\r\n!!2\r\n" : "ID\r\n!!1\r\n";
    // AppendToFile has told a failure; the query's reader then says the file is missing.
    static_cast<void>(AppendToFile(path, text));
  }
  return path;
}

}  // namespace kalvo
