#include "messaging/mailjob/OrderImport.h"

#include <algorithm>
#include <climits>

#include "core/CustomerFiles.h"
#include "core/DateHelpers.h"
#include "core/Globals.h"
#include "core/NumberText.h"
#include "core/Outcome.h"
#include "core/TextHelpers.h"
#include "core/config/ConfigValues.h"
#include "core/config/PrintLayout.h"
#include "core/config/TextFileLines.h"
#include "data/DataConnection.h"
#include "documents/DocumentRecord.h"
#include "documents/DocumentRecordParser.h"
#include "documents/SaveRules.h"
#include "documents/SideTexts.h"
#include "documents/store/DocumentNumbering.h"
#include "documents/store/DocumentSaving.h"
#include "documents/store/DocumentStoreDb.h"
#include "platform/Decimal.h"

namespace kalvo {
namespace {

constexpr size_t kHeaderFieldsAbove = 10;
constexpr size_t kItemFieldsAbove = 6;

std::vector<std::string> Fields(const std::string& line) {
  if (Trim(line).empty()) return {};
  return SplitText(line, "\t", true);
}

// An item line's fields (counted from 1): quantity 7, number 3, description 4, VAT 6, price 5;
// the line total and the price-scale text are left to the save.
void AddItemRow(const std::vector<std::string>& f, std::vector<std::string>& pending) {
  pending.insert(pending.end(), {f[6], f[2], f[3], f[5], f[4], "", ""});
}

// The pending texts, seven a row as AddItemRow puts them, as the store's lines.
std::vector<ItemLine> PendingLines(const std::vector<std::string>& p) {
  std::vector<ItemLine> lines;
  for (size_t k = 0; k + 7 <= p.size(); k += 7)
    lines.push_back(TypedItemLine(p[k], p[k + 1], p[k + 2], p[k + 3], p[k + 4], p[k + 5], p[k + 6]));
  return lines;
}

// What the editor's totals take besides the lines, for an imported document: its own discount
// and skonto, the program's gross mode and dunning fees.
EditorConditions ImportedConditions(const DocumentRecord& d, int type, int grossMode) {
  EditorConditions c;
  c.documentType = type;
  c.discountPercent = FormatNumber(d.RABATT, -6);
  c.skontoPercent = FormatNumber(d.SKONTO, -6);
  c.grossMode = grossMode != 0;
  c.paymentMethod = d.BEZAHLTU;
  const PrintLayout& layout = Layout();
  for (size_t i = 0; i < c.dunningFees.size(); ++i) c.dunningFees[i] = layout.dunningStages[i].fee;
  return c;
}

DocumentHeaderValues ImportedHeader(const DocumentRecord& d, int type) {
  DocumentHeaderValues h;
  // A new document, whatever ID the file names: an order never changes a stored document.
  h.ID = 0;
  h.DOCTYPE = type;
  h.DOCNR = d.DOCNR;
  h.DOCDATUM = d.DOCDATUM;
  h.DOCZEIT = d.DOCZEIT;
  h.NAME1 = d.NAME1, h.NAME2 = d.NAME2, h.NAME3 = d.NAME3;
  h.STRASSE = d.STRASSE;
  h.LAND = d.LAND;
  h.PLZ = d.PLZ, h.ORT = d.ORT, h.UID = d.UID;
  h.KUNDENNR = d.KUNDENNR;
  h.RABATT = d.RABATT, h.SKONTO = d.SKONTO;
  h.BEZAHLTU = d.BEZAHLTU, h.ZAHLUNGZ = d.ZAHLUNGZ;
  h.EBETRAG = d.EBETRAG, h.SEBETRAG = d.SEBETRAG;
  h.BEZAM = d.BEZAM;
  h.VERSAND = d.VERSAND;
  h.AMERKUNG = d.AMERKUNG, h.REFERENZ = d.REFERENZ, h.BEARBEITER = d.BEARBEITER;
  h.EMAIL = d.EMAIL, h.HANDY = d.HANDY, h.FAX = d.FAX;
  h.GUELTIG = d.GUELTIG;
  h.NUM1 = d.NUM1;
  return h;
}

}  // namespace

int ApplyOrderHeaderFields(DocumentRecord& order, size_t, const std::vector<std::string>& names,
                           const std::vector<std::string>& values, int,
                           std::string* refused) {
  int lineCount = 0;
  auto refuse = [&](size_t i) {
    if (refused && refused->empty()) *refused = names[i] + "=" + values[i];
  };
  for (size_t i = names.size(); i-- > 0;) {
    if (i >= values.size()) continue;
    if (names[i] == "ZEILEN") {
      const long long count = LeadingInteger(values[i]);
      if (count < 0 || count > INT_MAX) refuse(i);
      else lineCount = int(count);
    } else if (ParseDocumentRecordField(order, names[i], values[i]) != 0) {
      refuse(i);
    }
  }
  return lineCount;
}

StoredOrder StoreImportedDocument(DocumentRecord& order, std::vector<std::string>& pending,
                                  int type, int) {
  StoredOrder stored;
  int& id = stored.lastId;
  if (!IsElectronicMessageType(type)) {
    DocumentSaveContext context = CurrentSaveContext();
    int today = 0, now = 0;
    GetNowDateTime(today, now);
    context.editorDocumentDate = today;
    context.importedDocNr = order.importedDocNr;
    DocumentHeaderValues header = ImportedHeader(order, type);
    // The header's totals are those of its lines, as the editor's save stores them, whatever
    // the file says.
    if (!HasNoItemRows(type) && type != kReceipt) {
      const LineAmounts amounts =
          AmountsOfLines(PendingLines(pending), ImportedConditions(order, type, context.grossMode));
      header.EBETRAG = amounts.finalAmount;
      header.SEBETRAG = amounts.skontoAmount;
      header.ZEICHEN1 = amounts.tax;
    }
    // A letter's text is in place before its row commits: a stored letter is never without it,
    // and a text that cannot be written stores nothing.
    StagedSideText sideText;
    SaveCommitStep placeText;
    if (type == kLetter && !pending.empty())
      placeText = [&](int documentId) { return sideText.Place(kLetter, documentId, pending.front()); };
    const SavedDocument saved = type == kLetter
                                    ? SaveDocumentHeader(header, context, placeText)
                                    : SaveDocument(header, PendingLines(pending), context);
    id = saved.id;
    // The server logs what the save tells and why the store took nothing.
    stored.told = saved.messages;
    if (!saved.failure.Ok()) stored.told.push_back(saved.failure.Message());
    if (id != 0) {
      if (saved.number != 0) State().lastAssignedDocumentNumber = saved.number;
    } else {
      sideText.Undo();
    }
  }
  order.Clear();
  pending.clear();
  return stored;
}

OrderFile ReadOrderFile(const std::string& path, size_t limit) {
  OrderFile file;
  const std::string name = FindFileName(path);
  file.name = name;
  file.type = name.size() > 1 && name[1] >= '0' && name[1] <= '9' ? name[1] - '0' : kInvoice;
  std::vector<std::string> lines;
  if (ReadTextFileLines(path, lines) == 0 || lines.size() <= 1) return file;
  auto refuse = [&](const std::string& why) {
    file.documents.clear();
    file.refusal = "Die Auftragsdatei '" + name + "' " + why + "; es wurde nichts übernommen.";
    return file;
  };
  const std::vector<std::string> names = SplitText(lines[0], "\t", true);
  DocumentRecord order;
  int lineCount = 0;
  size_t i = 1;
  while (i < lines.size()) {
    const std::vector<std::string> fields = Fields(lines[i]);
    if (fields.size() > kHeaderFieldsAbove) {
      std::string refused;
      lineCount = ApplyOrderHeaderFields(order, i, names, fields, file.type, &refused);
      // A number the sequence cannot go on from would refuse every later document.
      if (refused.empty() && order.importedDocNr != 0 &&
          (order.importedDocNr < 0 || order.importedDocNr >= DocumentNumberCeiling(file.type)))
        refused = "DOCNR=" + std::to_string(order.importedDocNr);
      if (!refused.empty())
        return refuse("hat in Zeile " + std::to_string(i + 1) + " den Wert '" + refused +
                      "' außerhalb des zulässigen Bereichs");
      ++i;
      continue;
    }
    if (fields.empty()) {
      ++i;
      continue;
    }
    if (file.documents.size() >= limit)
      return refuse("ergibt mehr als " + std::to_string(limit) + " Dokumente");
    // A block of lineCount lines starts here; a further short line starts another one.
    const size_t end = i + std::min(lines.size() - i, size_t(std::max(lineCount, 1)));
    OrderDocument document;
    document.record = order;
    if (file.type == kLetter) {
      std::string text;
      if (lineCount == 0) text = lines[i];
      for (size_t k = i; lineCount > 0 && k < end; ++k) text += lines[k] + "\r\n";
      document.pending = {text};
    } else {
      for (size_t k = i; lineCount > 0 && k < end; ++k) {
        const std::vector<std::string> item = SplitText(lines[k], "\t", true);
        if (item.size() > kItemFieldsAbove) AddItemRow(item, document.pending);
      }
    }
    file.documents.push_back(std::move(document));
    // Each document starts from an empty record, as the store empties it after each save.
    order.Clear();
    i = end;
  }
  return file;
}

std::string TakenNumberRefusal(const OrderFile& file, std::set<int>& numbersOfJob) {
  std::string refusal;
  auto refuse = [&](int number, const char* why) {
    if (refusal.empty())
      refusal = "Die Auftragsdatei '" + file.name + "' bringt das Dokument Nr. " +
                std::to_string(number) + ", " + why + "; es wurde nichts übernommen.";
  };
  DataConnection db;
  const bool readable = db.Open(DataArea::DocumentHeader);
  for (const OrderDocument& d : file.documents) {
    const int number = d.record.importedDocNr;
    if (number == 0) continue;
    if (!numbersOfJob.insert(number).second) {
      refuse(number, "das die Übertragung schon einmal bringt");
      continue;
    }
    if (!readable) continue;
    auto stored = db.Query(SqlCommand("SELECT ID FROM " + Config().ODBCPROTADRTABLE +
                                      " WHERE DOCNR=" + std::to_string(number)));
    if (stored && stored->Fetch())
      refuse(number, "das bereits gespeichert ist (der Auftrag wurde schon ausgeführt)");
  }
  return refusal;
}

StoredOrder StoreOrderFile(OrderFile& file, int account) {
  StoredOrder result;
  for (OrderDocument& d : file.documents) {
    StoredOrder one = StoreImportedDocument(d.record, d.pending, file.type, account);
    result.lastId = one.lastId;
    for (std::string& text : one.told) result.told.push_back(std::move(text));
  }
  return result;
}

StoredOrder ImportOrderFile(int account, const std::string& path, std::string* refusal) {
  OrderFile file = ReadOrderFile(path);
  if (refusal) *refusal = file.refusal;
  return file.refusal.empty() ? StoreOrderFile(file, account) : StoredOrder();
}

}  // namespace kalvo
