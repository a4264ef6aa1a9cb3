#include "documents/OverviewRows.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "documents/DocumentRecord.h"
#include "documents/DocumentValues.h"
#include "core/DateHelpers.h"
#include "core/NumberText.h"
#include "core/Vocabulary.h"
#include "data/CountryTable.h"
#include "documents/OverviewRowPositions.h"
#include "platform/Decimal.h"

namespace kalvo {
namespace {

// Types whose reference is their own business (the message documents and the receipt).

std::string CountryIsoCode(int phoneCode) {
  const std::vector<std::string>& names = CountryList();
  const std::vector<unsigned>& codes = CountryPhoneCodes();
  for (size_t i = 0; i < names.size() && i < codes.size(); ++i) {
    if (phoneCode < 0 || codes[i] != unsigned(phoneCode)) continue;
    const std::string& n = names[i];
    return n.size() >= 2 ? n.substr(n.size() - 2) : n;
  }
  return {};
}

std::string Tabbed(const std::vector<std::string>& fields) {
  std::string out;
  for (const std::string& f : fields) out += f + '\t';
  return out;
}

std::string Int(long long v) { return LongToText(v); }

// The way the dispatch column names: messages go their own way.
int ShownDispatchWay(const OverviewRowData& r) {
  return r.DOCTYPE == kSms ? 4 : r.DOCTYPE == kEmail ? 3 : r.VERSAND;
}

// The members a row shares by name with a document record, as pairs of the same type.
template <class T>
using Shared = std::pair<T DocumentRecord::*, T OverviewRowData::*>;
using SharedMember = std::variant<Shared<int>, Shared<double>, Shared<std::string>>;

template <class T>
constexpr SharedMember Same(T DocumentRecord::*from, T OverviewRowData::*to) {
  return Shared<T>{from, to};
}

std::span<const SharedMember> SharedMembers() {
  using D = DocumentRecord;
  using R = OverviewRowData;
  static const SharedMember kMembers[] = {
      Same(&D::ID, &R::ID),           Same(&D::DOCTYPE, &R::DOCTYPE),   Same(&D::MAHNUNG, &R::MAHNUNG),
      Same(&D::STORNO, &R::STORNO),   Same(&D::BEZAM, &R::BEZAM),       Same(&D::EBETRAG, &R::EBETRAG),
      Same(&D::KUNDENNR, &R::KUNDENNR), Same(&D::DOCNR, &R::DOCNR),     Same(&D::NAME1, &R::NAME1),
      Same(&D::NAME2, &R::NAME2),     Same(&D::NAME3, &R::NAME3),       Same(&D::LAND, &R::LAND),
      Same(&D::PLZ, &R::PLZ),         Same(&D::ORT, &R::ORT),           Same(&D::DOCDATUM, &R::DOCDATUM),
      Same(&D::BEZAHLTU, &R::BEZAHLTU), Same(&D::VERSAND, &R::VERSAND), Same(&D::AUSGABE, &R::AUSGABE),
      Same(&D::KOPIEVER, &R::KOPIEVER), Same(&D::HANDY, &R::HANDY),     Same(&D::EMAIL, &R::EMAIL),
      Same(&D::DOCZEIT, &R::DOCZEIT), Same(&D::ZEICHEN1, &R::ZEICHEN1),
  };
  return kMembers;
}

template <class Wanted>
void CopySharedMembers(const DocumentRecord& from, OverviewRowData& to, Wanted wanted) {
  for (const SharedMember& shared : SharedMembers())
    std::visit(
        [&](const auto& pair) {
          if (wanted(OverviewRowMember(pair.second))) to.*pair.second = from.*pair.first;
        },
        shared);
}

// The fields of the row record, in their order.
std::vector<std::string> RowRecordFields(const OverviewRowData& r) {
  return {"0", Int(r.askEarlierDunning2), Int(r.row), "0", Int(r.DOCTYPE), Int(r.ID),
          Int(r.KUNDENNR), Int(r.DOCNR), r.NAME1, r.NAME2, r.NAME3, Int(r.LAND), r.PLZ,
          r.ORT, Int(r.DOCDATUM), FormatFixed(r.EBETRAG, AmountDecimals), Int(r.BEZAHLTU),
          Int(r.BEZAM), Int(r.VERSAND), Int(r.AUSGABE), Int(r.KOPIEVER), r.remark,
          Int(r.STORNO), r.HANDY, r.EMAIL, Int(r.DOCZEIT),
          FormatFixed(r.ZEICHEN1, AmountDecimals), Int(r.MAHNUNG)};
}

}  // namespace

void CopyDocumentMembers(const DocumentRecord& from, OverviewRowData& to) {
  CopySharedMembers(from, to, [](const OverviewRowMember&) { return true; });
}

void CopyDocumentMembers(const DocumentRecord& from, OverviewRowData& to,
                         std::span<const OverviewRowMember> only) {
  CopySharedMembers(from, to, [only](const OverviewRowMember& member) {
    return std::find(only.begin(), only.end(), member) != only.end();
  });
}

const std::array<OverviewColumn, kOverviewColumnCount>& OverviewColumns() {
  static const std::array<OverviewColumn, kOverviewColumnCount> columns = {{
      {"Type", true},      {"LNR", true},        {"KundenNr", true}, {"Dok-Nr", true},
      {"Name1", false},    {"Name2", false},     {"Name3", false},   {"Land", false},
      {"Plz", true},       {"Ort", false},       {"Datum", false},   {"Betrag", true},
      {"Bez.über", false}, {"Bez.am", false},    {"Versandart", false},
      {"Anm.-Betreff-Ref.", false},              {"MwSt", true},
  }};
  return columns;
}

int OverviewColumnWidth(const std::vector<std::string>& positions, int column) {
  if (column >= 0 && size_t(column) < positions.size()) return int(LeadingInteger(positions[size_t(column)]));
  return 100;
}

std::string OverviewRemark(int type, const std::string& remark, const std::string& reference) {
  std::string out = remark;
  if (!reference.empty() && !IsTextDocumentType(type)) {
    if (!out.empty()) out += " R:";
    out += reference;
  }
  return out;
}

int OverviewStateImage(int type, int cancelled, int paidDate) {
  const bool paid = paidDate != 0;
  switch (type) {
    case kInvoice: return cancelled == 1 ? 6 : paid ? 3 : 0;
    case kDunning1: return paid ? 13 : 11;
    case kDunning2: return paid ? 14 : 12;
    case kDunning3: return paid ? 17 : 16;
    case kSms: return 4;
    case kEmail: return 5;
    case kOffer: return 7;
    case kDeliveryNote: return 8;
    case kLetter: return 9;
    case kCostEstimate: return 10;
    case kOrderConfirmation: return 15;
    case kReceipt: return 19;
    case kProformaInvoice: return 22;
    case kManualDunning: return 23;
    default: return 0;
  }
}

OverviewColumnTexts OverviewRowTexts(const OverviewRowData& r) {
  OverviewColumnTexts t;
  t[1] = Int(r.ID);
  t[2] = Int(r.KUNDENNR);
  t[3] = Int(r.DOCNR);
  t[4] = r.NAME1;
  t[5] = r.NAME2;
  t[6] = r.NAME3;
  t[7] = CountryIsoCode(r.LAND);
  t[8] = r.PLZ;
  t[9] = r.ORT;
  t[10] = FormatDateText(r.DOCDATUM, r.DOCZEIT);
  t[11] = FormatAmount(r.EBETRAG, AmountDecimals);
  t[12] = r.DOCTYPE == kSms     ? r.HANDY
          : r.DOCTYPE == kEmail ? r.EMAIL
                                : GetPaymentMethodName(r.BEZAHLTU);
  t[13] = FormatDateText(r.BEZAM, 0);
  t[14] = GetDispatchWayName(ShownDispatchWay(r), r.AUSGABE, r.KOPIEVER);
  t[15] = r.remark;
  t[16] = r.DOCTYPE == kInvoice && r.STORNO == 0 ? FormatAmount(r.ZEICHEN1, AmountDecimals)
                                                 : std::string();
  return t;
}

OverviewRowData OverviewRowFromDocument(const DocumentRecord& d, int row) {
  OverviewRowData r;
  r.askEarlierDunning = r.askEarlierDunning2 = 1;
  r.select = 1;
  r.markInvoicesPaid = 1;
  r.row = row;
  CopyDocumentMembers(d, r);
  r.remark = OverviewRemark(d.DOCTYPE, d.AMERKUNG, d.REFERENZ);
  return r;
}

std::string OverviewRowRecord(const OverviewRowData& r) { return Tabbed(RowRecordFields(r)); }

std::string DocumentNoticeRecord(const DocumentRecord& d, int row) {
  // The row of the document (its ask flag set) without the last field, the dunning level.
  std::vector<std::string> fields = RowRecordFields(OverviewRowFromDocument(d, row));
  fields.pop_back();
  return Tabbed(fields);
}

namespace {

// Numbers in a record from another workstation are held within the link's bound.
constexpr long long kRecordNumberLimit = 999999999;

}  // namespace

bool ParseOverviewRowRecord(const std::vector<std::string>& f, size_t first, OverviewRowData& r) {
  // Positions after the record's first field; 0 and 3 carry nothing the row keeps.
  using R = OverviewRowData;
  static const OverviewRowPosition kPositions[] = {
      {1, &R::askEarlierDunning2}, {2, &R::row},      {4, &R::DOCTYPE},   {5, &R::ID},
      {6, &R::KUNDENNR},           {7, &R::DOCNR},    {8, &R::NAME1},     {9, &R::NAME2},
      {10, &R::NAME3},             {11, &R::LAND},    {12, &R::PLZ},      {13, &R::ORT},
      {14, &R::DOCDATUM},          {15, &R::EBETRAG}, {16, &R::BEZAHLTU}, {17, &R::BEZAM},
      {18, &R::VERSAND},           {19, &R::AUSGABE}, {20, &R::KOPIEVER}, {21, &R::remark},
      {22, &R::STORNO},            {23, &R::HANDY},   {24, &R::EMAIL},    {25, &R::DOCZEIT},
      {26, &R::ZEICHEN1}};
  if (f.size() < first + 27) return false;
  auto textAt = [&](int k) { return std::string_view(f[first + size_t(k)]); };
  SetOverviewRowMembers(r, kPositions, textAt);
  // The record is another workstation's word: its numbers are read within the link's bound
  // before they become ints, and a record naming no possible document is none.
  for (const OverviewRowPosition& p : kPositions) {
    if (const auto* member = std::get_if<int OverviewRowData::*>(&p.member)) {
      r.**member = int(std::clamp(LeadingInteger(textAt(p.position)), -kRecordNumberLimit, kRecordNumberLimit));
    } else if (const auto* amount = std::get_if<double OverviewRowData::*>(&p.member)) {
      const double v = r.**amount;
      r.**amount = std::isfinite(v) ? std::clamp(v, -double(kRecordNumberLimit), double(kRecordNumberLimit)) : 0.0;
    }
  }
  const long long id = LeadingInteger(textAt(5));
  return id > 0 && id <= kRecordNumberLimit;
}

std::string OverviewSortText(int column) {
  static const char* const kSorts[] = {
      "DOCTYPE XXSORTIERUNGXX, ID XXSORTIERUNGXX",  "ID XXSORTIERUNGXX",
      "KUNDENNR XXSORTIERUNGXX, ID XXSORTIERUNGXX", "DOCNR XXSORTIERUNGXX, ID XXSORTIERUNGXX",
      "NAME1 XXSORTIERUNGXX, ID XXSORTIERUNGXX",    "NAME2 XXSORTIERUNGXX, ID XXSORTIERUNGXX",
      "NAME3 XXSORTIERUNGXX, ID XXSORTIERUNGXX",    "LAND XXSORTIERUNGXX, ID XXSORTIERUNGXX",
      "PLZ XXSORTIERUNGXX, ID XXSORTIERUNGXX",      "ORT XXSORTIERUNGXX, ID XXSORTIERUNGXX",
      "DOCDATUM XXSORTIERUNGXX, ID XXSORTIERUNGXX", "EBETRAG XXSORTIERUNGXX, ID XXSORTIERUNGXX",
      "BEZAHLTU XXSORTIERUNGXX, ID XXSORTIERUNGXX", "BEZAM XXSORTIERUNGXX, ID XXSORTIERUNGXX",
      "VERSAND XXSORTIERUNGXX, ID XXSORTIERUNGXX",
      "AMERKUNG XXSORTIERUNGXX, REFERENZ XXSORTIERUNGXX",
  };
  if (column < 0 || column >= int(std::size(kSorts))) return {};
  return kSorts[column];
}

int DispatchFromText(const std::string& text) {
  static const std::pair<const char*, int> kWays[] = {
      {"E-Mail", 3}, {"Posvarra", 2}, {"SMS", 4}, {"Persönlich", 0}, {"Fax", 5}, {"Post", 1}};
  int way = -1;
  for (const auto& [name, code] : kWays)
    if (text.find(name) != std::string::npos) way = code;
  return way;
}

int OverviewDispatchWay(const OverviewRowData& r) {
  // Through the names, so the letter service's kinds read as the letter service, as always.
  return DispatchFromText(GetDispatchWayName(ShownDispatchWay(r), 0, 0));
}

void OverviewSums::Add(int type, int cancelled, int paidDate, double amount) {
  if (type == kInvoice && cancelled == 0) {
    invoiceTotal += amount;
    if (paidDate != 0) paidTotal += amount;
  } else if (type == kReceipt) {
    receiptTotal += amount;
  }
}

std::string OverviewSummaryText(int rows, const OverviewSums& s, int screenWidth, int view) {
  const std::string total = FormatAmount(s.invoiceTotal, AmountDecimals);
  const std::string paid = FormatAmount(s.paidTotal, AmountDecimals);
  const std::string open = FormatAmount(s.invoiceTotal - s.paidTotal, AmountDecimals);
  std::string text =
      screenWidth <= 1048
          ? std::to_string(rows) + " Eintr.gef.; GesReSumme:" + total + "; Bezahlt:" + paid +
                "; Offen:" + open
          : std::to_string(rows) + " Einträge gefunden; GesRechn. Summe: " + total +
                "; Bezahlt: " + paid + "; Offen: " + open;
  if (view == kOverviewViewReceipts) text += "; Quittungssumme: " + FormatAmount(s.receiptTotal, AmountDecimals);
  return text;
}

}  // namespace kalvo
