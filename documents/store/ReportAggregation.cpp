#include "documents/store/ReportAggregation.h"

#include "core/TextHelpers.h"
#include "core/config/ConfigValues.h"
#include "core/valuetable/StoredValues.h"
#include "data/CountryTable.h"
#include "documents/OverviewColumns.h"
#include "platform/Decimal.h"

namespace kalvo {
namespace {

std::string TrimRight(std::string text) {
  TrimTrailingChar(' ', text);
  return text;
}

// The first n characters of a UTF-8 text.
std::string FirstCharacters(const std::string& text, size_t n) {
  size_t count = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (count == n) return text.substr(0, i);
    ++count;
  }
  return text;
}

int Integer(std::string_view text) { return static_cast<int>(LeadingInteger(text)); }

}  // namespace

void DocumentStore::Reset(int kind) {
  m_nReportKind = kind;
  if (kind != kReportNone) return;
  m_strReportTitle.clear();
  m_astrNames.clear();
  m_astrPlaces.clear();
  m_astrMonthLabels.clear();
  m_dAmounts.fill(0.0);
  m_dPreviousAmounts.fill(0.0);
  m_nNumbers.fill(0);
}

void DocumentStore::SetTitle(const std::string& title) { m_strReportTitle = title; }

int DocumentStore::AddMonthlyTotals(int previousYear) {
  int year = Stored().DisplayPeriodFrom / 10000;
  int month = Stored().DisplayPeriodFrom / 100 % 100;
  // A period that starts without a month counts from January.
  if (month < 1 || month > 12) month = 1;
  if (previousYear == 0) {
    m_astrMonthLabels.assign(1, std::string());
    for (int i = 0; i <= 12; ++i) m_dAmounts[static_cast<size_t>(i)] = 0.0;
    for (int k = 0; k < 12; ++k) {
      m_astrMonthLabels.push_back(Config().MonthNamesShort[static_cast<size_t>(month - 1)] + " " +
                                  std::to_string(year));
      if (++month > 12) {
        month = 1;
        ++year;
      }
    }
  }
  // The rows of the overview's header query.
  constexpr int kDate = OverviewQueryField("DOCDATUM"), kAmount = OverviewQueryField("EBETRAG");
  constexpr int kCancelled = OverviewQueryField("STORNO");
  for (int r = 0; r < m_nHeaderRows; ++r) {
    int m = Integer(HeaderValue(r, kDate)) / 100 % 100;
    if (Integer(HeaderValue(r, kCancelled)) != 0 || m < 0 || m > 12) continue;
    double amount = LeadingDecimal(HeaderValue(r, kAmount));
    if (previousYear == 0)
      m_dAmounts[static_cast<size_t>(m)] += amount;
    else
      m_dPreviousAmounts[static_cast<size_t>(m)] += amount;
  }
  return m_nHeaderRows;
}

int DocumentStore::FillTopList() {
  int entries = 0;
  for (int i = 0; i < m_nHeaderRows && i < kTopListSize; ++i) {
    m_nNumbers[static_cast<size_t>(i)] = Integer(HeaderValue(i, 0));
    double amount = LeadingDecimal(HeaderValue(i, 1));
    std::string name;
    for (int c = 2; c <= 4 && name.empty(); ++c) name = TrimRight(std::string(HeaderValue(i, c)));
    std::string letters;
    int code = Integer(HeaderValue(i, 6));
    const auto& codes = CountryPhoneCodes();
    for (size_t j = 0; j < codes.size() && j < CountryList().size(); ++j) {
      if (static_cast<int>(codes[j]) != code) continue;
      const std::string& entry = CountryList()[j];
      letters = entry.size() >= 2 ? entry.substr(entry.size() - 2) : entry;
      break;
    }
    m_astrNames.push_back(name);
    m_astrPlaces.push_back(letters + "-" + std::string(HeaderValue(i, 5)));
    m_dAmounts[static_cast<size_t>(i)] = amount;
    ++entries;
  }
  return entries;
}

int DocumentStore::FillTopProducts() {
  int entries = 0;
  for (int i = 0; i < m_nLineRows && i < kTopListSize; ++i) {
    double amount = LeadingDecimal(LineValue(i, 0));
    std::string number = TrimRight(std::string(LineValue(i, 1)));
    std::string text = TrimRight(std::string(LineValue(i, 2)));
    std::vector<std::string> parts = SplitText(text, "\\n", true);
    if (!parts.empty()) {
      std::string shortText = FirstCharacters(parts[0], 50);
      if (shortText.size() < text.size()) shortText += "...";
      text = shortText;
    }
    m_astrNames.push_back(number);
    m_astrPlaces.push_back(text);
    m_nNumbers[static_cast<size_t>(i)] = 0;
    m_dAmounts[static_cast<size_t>(i)] = amount;
    ++entries;
  }
  return entries;
}

HeaderQueryInputs TopListInputs(int kind, bool topForm) {
  HeaderQueryInputs in;
  in.m_astrHeaderSelect = {"KUNDENNR",   std::string("SUM(EBETRAG)") + (topForm ? "" : " AS SUMMEN"),
                           "MAX(NAME1)", "MAX(NAME2)", "MAX(NAME3)", "MAX(PLZ)", "MAX(LAND)"};
  in.m_strHeaderWhere = kind == kReportTopDebtors ? "DOCTYPE=0 and STORNO=0 and BEZAM=0"
                                                  : "DOCTYPE=0 and STORNO=0";
  in.m_strHeaderGroup = "GROUP BY KUNDENNR";
  in.m_strHeaderOrder = "SUM(EBETRAG)";
  in.m_bAscending = 0;
  return in;
}

LineQueryInputs TopProductInputs(int periodFrom, int periodTo, bool topForm) {
  LineQueryInputs in;
  in.m_astrLineSelect = {std::string("SUM(PREIS*MENGE)") + (topForm ? "" : " AS SUMMEN"),
                         "KURZBEZ", "MAX(BEZEICH)"};
  in.m_strLineWhere =
      "protpr.ADRID=protadr.ID and protadr.DOCTYPE=0 and protadr.STORNO=0 "
      "and protpr.PREIS > 0 and protadr.DOCDATUM > " +
      std::to_string(periodFrom) + " and  protadr.DOCDATUM < " + std::to_string(periodTo) +
      " GROUP BY KURZBEZ ORDER BY " + (topForm ? " SUM(PREIS*MENGE) DESC" : " SUMMEN DESC");
  return in;
}

}  // namespace kalvo
