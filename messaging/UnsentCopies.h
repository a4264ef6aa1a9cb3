#pragma once
// E-mail copies of stored documents to the copy address (KOPIEEMAIL): which documents still
// wait for theirs, and the sending of them. The document store feeds the rows and the output
// routine writes and mails each PDF.
#include <optional>
#include <string>
#include <vector>

namespace kalvo {

// One header row as the store reads it for this list (ID, DOCTYPE, DOCNR, DOCDATUM, KOPIEVER).
struct StoredCopyRow {
  int ID = 0;
  int DOCTYPE = 0;
  int DOCNR = 0;
  int DOCDATUM = 0;
  std::optional<int> KOPIEVER;  // empty: NULL in the table
};

struct UnsentCopy {
  int id = 0;
  int type = 0;
  int number = 0;
  bool operator==(const UnsentCopy&) const = default;
};

// Columns the store selects; it orders by ID with the query's sort flag set and reads at most
// MAXDOKUSANZEIGEN rows. Its own condition of the overview period applies as well.
const std::vector<std::string>& UnsentCopyColumns();
// The same day one year back, as YYYYMMDD arithmetic (20250314 -> 20240314).
int UnsentCopiesSince(int today);
// The extra condition for the store's header query.
std::string UnsentCopiesCondition(int today);

// Bits of KOPIEREDOKUMENTE.
constexpr int kCopyInvoices = 1;
constexpr int kCopyDunnings = 2;
constexpr int kCopyOtherDocuments = 4;

// Whether a document of the type is listed as waiting for its copy.
[[nodiscard]] bool CopyListedAsUnsent(int type, int kopieredokumente, int mahnstufe);
// Whether a listed document's copy is sent (a dunning letter: MAHNSTUFE 0 or its own level).
[[nodiscard]] bool CopyToBeSent(int type, int kopieredokumente, int mahnstufe);

// The rows whose copy is unsent (KOPIEVER NULL or 0), dated after one year back, and whose
// type the settings list, in the order given.
std::vector<UnsentCopy> SelectUnsentCopies(const std::vector<StoredCopyRow>& rows, int today,
                                           int kopieredokumente, int mahnstufe);

// What sending the copies needs of the output routine and the document store.
class CopyStore {
 public:
  virtual ~CopyStore() = default;
  // Writes the document's PDF and mails it to the copy address; true when the mail went on its
  // way (see MailHandedOn).
  [[nodiscard]] virtual bool SendCopy(int id, int type) = 0;
  // UPDATE of the header row: KOPIEVER = 1.
  virtual void MarkCopySent(int id) = 0;
  // The short designations of a dunning letter's item lines: the numbers of its invoices.
  virtual std::vector<std::string> DunnedInvoiceNumbers(int id) = 0;
  // The ID of the invoice with that number, 0 when there is none.
  virtual int InvoiceIdByNumber(int number) = 0;
};

// Sends the copies of the listed documents the settings ask for, marks each one sent, and after
// a dunning letter sends copies of the invoices it lists (those are not marked). Returns the
// number of listed documents whose copy went on its way.
[[nodiscard]] int SendDocumentCopies(const std::vector<UnsentCopy>& copies, CopyStore& store,
                                     int kopieredokumente, int mahnstufe);

}  // namespace kalvo
