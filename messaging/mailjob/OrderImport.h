#pragma once
// Order files of the mail-job server: tab-separated text whose first line names the header
// fields; a line of more than 10 fields is a document's header, the shorter lines that follow
// are its item lines (a letter's text lines). Each document goes into the account's own
// document store as a new document, whatever fields the file carries. A file is read and
// checked whole before anything of it is stored: one refused value or too many documents, and
// nothing of it is stored.
#include <set>
#include <string>
#include <vector>

#include "documents/DocumentRecord.h"

namespace kalvo {

// One job creates at most this many documents; a job with more stores none.
constexpr size_t kMaxDocumentsPerJob = 1000;

struct OrderDocument {
  DocumentRecord record;
  std::vector<std::string> pending;  // seven texts an item row, or a letter's text
};

struct OrderFile {
  std::string name;  // the file's name, as refusals name it
  int type = 0;
  std::vector<OrderDocument> documents;
  std::string refusal;  // why the file is refused whole (German, naming the file); empty: fine
};

// The documents of an order file, read and checked; more than limit documents are refused.
OrderFile ReadOrderFile(const std::string& path, size_t limit = kMaxDocumentsPerJob);

// Why the file cannot be stored because a document number it brings is taken: stored already
// (the job was carried out before) or brought twice in the same job (numbersOfJob, the numbers
// of the job's files so far, grows by the file's). Empty when none is; a store that cannot be
// asked refuses nothing here (the save then says why).
std::string TakenNumberRefusal(const OrderFile& file, std::set<int>& numbersOfJob);

// What storing brought: the ID of the last document stored (0 when none) and, in order, what
// the saves had to tell (the server says it as its round's notes).
struct [[nodiscard]] StoredOrder {
  int lastId = 0;
  std::vector<std::string> told;
};

// The file's documents stored in the account's store.
StoredOrder StoreOrderFile(OrderFile& file, int account);

// Read and stored; nothing is stored when the file cannot be read or is refused (refusal, when
// given, gets why).
StoredOrder ImportOrderFile(int account, const std::string& path, std::string* refusal = nullptr);

// One header line into the order's record, from the last name to the first; the value of ZEILEN
// (the item lines that follow), 0 when absent. refused, when given, gets the first field whose
// number does not fit, as "NAME=value"; ZEILEN must be 0 or more.
int ApplyOrderHeaderFields(DocumentRecord& order, size_t lineIndex,
                           const std::vector<std::string>& names,
                           const std::vector<std::string>& values, int type,
                           std::string* refused = nullptr);

// The order stored as a new document of the type with the pending item rows (seven texts a row)
// or, for a letter, the pending text; types 4 and 5 are not stored. lastId is the new ID, 0 when
// nothing was stored. The order and pending are emptied.
StoredOrder StoreImportedDocument(DocumentRecord& order, std::vector<std::string>& pending,
                                  int type, int account);

}  // namespace kalvo
