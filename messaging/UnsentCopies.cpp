/*
 * Picks the stored documents whose e-mail copy is still due and sends those copies. The type is
 * mapped to a group, and the group to a bit of the setting: 5 covers invoices and other documents
 * but no dunning letters. SelectUnsentCopies makes the list, and SendDocumentCopies applies the
 * stricter CopyToBeSent to it before it uses the CopyStore.
 */
#include "messaging/UnsentCopies.h"

#include <cstdlib>

#include "core/Vocabulary.h"

namespace kalvo {
namespace {

enum class Group { Invoice, Dunning, Other, Never };

Group GroupOf(int type) {
  switch (type) {
    case kInvoice:
    case kUnknownDocumentType:
    case kCancellationInvoice:
    case kProformaInvoice:
    case kManualDunning: return Group::Invoice;
    case kDunning1:
    case kDunning2:
    case kDunning3: return Group::Dunning;
    case kOffer:
    case kDeliveryNote:
    case kLetter:
    case kCostEstimate:
    case kOrderConfirmation: return Group::Other;
    default: return Group::Never;  // SMS, e-mail, receipt, unknown codes
  }
}

// Only meant for types of the Dunning group; anything but the first two counts as 3.
int DunningLevel(int type) { return type == kDunning1 ? 1 : type == kDunning2 ? 2 : 3; }

}  // namespace

const std::vector<std::string>& UnsentCopyColumns() {
  static const std::vector<std::string> columns = {"ID",   "DOCTYPE",  "DOCNR",   "DOCDATUM",
                                                   "NAME1", "KUNDENNR", "KOPIEVER"};
  return columns;
}

// From 20240229 this gives 20230229, which is no calendar day but still sorts correctly as a
// number.
int UnsentCopiesSince(int today) { return today - 10000; }

// The parentheses are needed because "and" binds tighter than "or" in SQL. SelectUnsentCopies
// tests the same two conditions on the rows, so change both together.
std::string UnsentCopiesCondition(int today) {
  return "(KOPIEVER is null or KOPIEVER = 0) and DOCDATUM > " +
         std::to_string(UnsentCopiesSince(today));
}

bool CopyListedAsUnsent(int type, int kopie, int mahnstufe) {
  switch (GroupOf(type)) {
    case Group::Invoice: return kopie & kCopyInvoices;
    case Group::Other: return kopie & kCopyOtherDocuments;
    case Group::Never: return false;
    case Group::Dunning: break;
  }
  if (!(kopie & kCopyDunnings)) return false;
  // Level 0 lists all three dunning types, and levels 1 to 3 just their own.
  if (type == kDunning1) return mahnstufe <= 1;
  if (type == kDunning2) return mahnstufe != 1 && mahnstufe != 3;
  return mahnstufe == 0 || mahnstufe >= 3;
}

// Agrees with CopyListedAsUnsent for levels 0 to 3. At level 4, kDunning2 and kDunning3 are listed
// but not sent.
bool CopyToBeSent(int type, int kopie, int mahnstufe) {
  if (GroupOf(type) != Group::Dunning) return CopyListedAsUnsent(type, kopie, mahnstufe);
  return (kopie & kCopyDunnings) && (mahnstufe == 0 || mahnstufe == DunningLevel(type));
}

std::vector<UnsentCopy> SelectUnsentCopies(const std::vector<StoredCopyRow>& rows, int today,
                                           int kopie, int mahnstufe) {
  int since = UnsentCopiesSince(today);
  std::vector<UnsentCopy> copies;
  for (const StoredCopyRow& row : rows) {
    if (row.KOPIEVER && *row.KOPIEVER != 0) continue;
    // A document dated exactly one year back is already left out.
    if (row.DOCDATUM <= since) continue;
    if (!CopyListedAsUnsent(row.DOCTYPE, kopie, mahnstufe)) continue;
    copies.push_back({row.ID, row.DOCTYPE, row.DOCNR});
  }
  return copies;
}

int SendDocumentCopies(const std::vector<UnsentCopy>& copies, CopyStore& store,
                       int kopie, int mahnstufe) {
  int sent = 0;
  for (const UnsentCopy& copy : copies) {
    if (!CopyToBeSent(copy.type, kopie, mahnstufe)) continue;
    // A copy that did not go out stays listed, so it is offered again next time.
    if (!store.SendCopy(copy.id, copy.type)) continue;
    // Marked right after its own mail, so a run that breaks off later does not send this copy
    // again.
    store.MarkCopySent(copy.id);
    ++sent;
    if (GroupOf(copy.type) != Group::Dunning) continue;
    for (const std::string& text : store.DunnedInvoiceNumbers(copy.id)) {
      int number = std::atoi(text.c_str());
      // atoi gives 0 for text that does not start with a number, so such item lines are passed
      // over.
      if (number <= 0) continue;
      if (int invoice = store.InvoiceIdByNumber(number)) store.SendCopy(invoice, 0);
    }
  }
  return sent;
}

}  // namespace kalvo
