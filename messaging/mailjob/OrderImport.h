#pragma once
// Order files of the mail-job server: tab-separated text whose first line names the header
// fields; a line of more than 10 fields is a document's header, the shorter lines that follow
// are its item lines (a letter's text lines). Each document goes into the account's own
// document store as a new document, whatever fields the file carries.
#include <string>
#include <vector>

namespace kalvo {

// The ID of the last document stored, 0 when none (or the file cannot be read).
int ImportOrderFile(int account, const std::string& path);

struct DocumentRecord;

// One header line into the order's record, from the last name to the first; the value of ZEILEN
// (the item lines that follow), 0 when absent.
int ApplyOrderHeaderFields(DocumentRecord& order, size_t lineIndex,
                           const std::vector<std::string>& names,
                           const std::vector<std::string>& values, int type);

// The order stored as a new document of the type with the pending item rows (seven texts a row)
// or, for a letter, the pending text; types 4 and 5 are not stored. The new ID, 0 when nothing
// was stored. The order and pending are emptied.
int StoreImportedDocument(DocumentRecord& order, std::vector<std::string>& pending, int type,
                          int account);

}  // namespace kalvo
