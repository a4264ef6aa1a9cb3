/*
 * Turns the rows of a header or line query into report figures. Each query function opens its
 * connection, runs the statement, gathers the messages and the stop flag, lets a collector read
 * the rows out of the store and closes again. The top list collectors read columns by position, so
 * a select list in TopListInputs or TopProductInputs must change together with the indexes in
 * FillTopList or FillTopProducts. Ranking is left to the database: the collectors keep the order
 * in which the rows arrive.
 */
#include "documents/store/ReportAggregation.h"

#include "core/TextHelpers.h"
#include "core/config/ConfigValues.h"
#include "data/CountryTable.h"
#include "documents/OverviewColumns.h"
#include "documents/store/DocumentQueries.h"
#include "documents/store/OverviewFilters.h"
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
    // Continuation bytes (10xxxxxx) do not count, so the cut falls in front of a whole character:
    // for "äb" and n = 1 the b is reached at byte 2 and both bytes of the ä are kept.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (count == n) return text.substr(0, i);
    ++count;
  }
  return text;
}

int Integer(std::string_view text) { return static_cast<int>(LeadingInteger(text)); }

}  // namespace

std::vector<std::string> MonthLabels(int periodFrom) {
  // 20240400 gives year 2024 and month 4.
  int year = periodFrom / 10000;
  int month = periodFrom / 100 % 100;
  if (month < 1 || month > 12) month = 1;
  // The empty first entry puts the labels at 1 to 12. They count from the start of the period,
  // whereas MonthlyTotals counts calendar months: for a start in April, label 1 belongs to
  // amounts[4].
  std::vector<std::string> labels(1);
  for (int k = 0; k < 12; ++k) {
    labels.push_back(Config().monthNamesShort[static_cast<size_t>(month - 1)] + " " +
                     std::to_string(year));
    if (++month > 12) {
      month = 1;
      ++year;
    }
  }
  return labels;
}

MonthlyTotals AddMonthlyTotals(const DocumentStore& store) {
  MonthlyTotals totals;
  // The rows of the overview's header query.
  constexpr int kDate = OverviewQueryField("DOCDATUM"), kAmount = OverviewQueryField("EBETRAG");
  constexpr int kCancelled = OverviewQueryField("STORNO");
  for (int r = 0; r < store.m_headerRows; ++r) {
    // 20240315 gives 3, and a date of 0 lands in entry 0. The year is dropped, so the same month
    // of two years would share an entry.
    int m = Integer(store.HeaderValue(r, kDate)) / 100 % 100;
    if (Integer(store.HeaderValue(r, kCancelled)) != 0 || m < 0 || m > 12) continue;
    totals.amounts[static_cast<size_t>(m)] += LeadingDecimal(store.HeaderValue(r, kAmount));
  }
  // Counts the skipped rows too, so it can exceed the number of invoices summed.
  totals.rows = store.m_headerRows;
  return totals;
}

TopList FillTopList(const DocumentStore& store) {
  TopList list;
  for (int i = 0; i < store.m_headerRows && i < kTopListSize; ++i) {
    list.numbers[static_cast<size_t>(i)] = Integer(store.HeaderValue(i, 0));
    std::string name;
    // The first name line that is not blank wins. If all three are blank, the empty name is still
    // added, which keeps the lists aligned by row.
    for (int c = 2; c <= 4 && name.empty(); ++c)
      name = TrimRight(std::string(store.HeaderValue(i, c)));
    std::string letters;
    int code = Integer(store.HeaderValue(i, 6));
    const auto& codes = CountryPhoneCodes();
    // The codes and the country list are matched by position, and the first hit counts. An unknown
    // code leaves the letters empty, so the place reads "-12345".
    for (size_t j = 0; j < codes.size() && j < CountryList().size(); ++j) {
      if (static_cast<int>(codes[j]) != code) continue;
      const std::string& entry = CountryList()[j];
      letters = entry.size() >= 2 ? entry.substr(entry.size() - 2) : entry;
      break;
    }
    list.names.push_back(name);
    list.places.push_back(letters + "-" + std::string(store.HeaderValue(i, 5)));
    list.amounts[static_cast<size_t>(i)] = LeadingDecimal(store.HeaderValue(i, 1));
  }
  return list;
}

TopList FillTopProducts(const DocumentStore& store) {
  TopList list;
  for (int i = 0; i < store.m_lineRows && i < kTopListSize; ++i) {
    std::string number = TrimRight(std::string(store.LineValue(i, 1)));
    std::string text = TrimRight(std::string(store.LineValue(i, 2)));
    // The separator is the two characters backslash and n as stored in the text, not a line break.
    std::vector<std::string> parts = SplitText(text, "\\n", true);
    if (!parts.empty()) {
      std::string shortText = FirstCharacters(parts[0], 50);
      // Compared with the whole text, so the dots mark a first part cut at 50 characters as well
      // as further parts left out.
      if (shortText.size() < text.size()) shortText += "...";
      text = shortText;
    }
    list.names.push_back(number);
    list.places.push_back(text);
    list.amounts[static_cast<size_t>(i)] = LeadingDecimal(store.LineValue(i, 0));
  }
  return list;
}

namespace {

// The header rows of the period read and collected; the connection is closed again.
template <class Figures>
ReportRead<Figures> ReadHeaders(DocumentStore& store, const HeaderQueryInputs& inputs,
                                Figures (*collect)(const DocumentStore&)) {
  ReportRead<Figures> read;
  read.messages = store.OpenHeaderDb();
  const QueriedRows rows = store.QueryHeaders(inputs, Config().MAXDOKUSANZEIGEN);
  for (std::string& message : rows.Messages()) read.messages.push_back(std::move(message));
  // Asked straight after the query, because the flag speaks of the last query run.
  read.stopped = LastQueryStopped();
  read.figures = collect(store);
  store.CloseHeaderDb();
  return read;
}

}  // namespace

ReportRead<MonthlyTotals> QueryMonthlyTotals(DocumentStore& store) {
  HeaderQueryInputs in;
  in.headerSelect = OverviewHeaderColumns();
  // Cancelled invoices are still read here; AddMonthlyTotals leaves them out.
  in.headerWhere = TypeCondition({kInvoice});
  in.headerOrder = "ID";
  return ReadHeaders(store, in, &AddMonthlyTotals);
}

ReportRead<TopList> QueryTopList(DocumentStore& store, int kind) {
  return ReadHeaders(store, TopListInputs(kind, Config().ODBCPROTADRTOP != 0), &FillTopList);
}

ReportRead<TopList> QueryTopProducts(DocumentStore& store, int periodFrom, int periodTo) {
  ReportRead<TopList> read;
  read.messages = store.OpenLineDb();
  // The line connection's statement takes the form the header table's setting names.
  const QueriedRows rows =
      store.QueryLines(TopProductInputs(periodFrom, periodTo, Config().ODBCPROTADRTOP != 0));
  for (std::string& message : rows.Messages()) read.messages.push_back(std::move(message));
  read.stopped = LastQueryStopped();
  read.figures = FillTopProducts(store);
  store.CloseLineDb();
  return read;
}

HeaderQueryInputs TopListInputs(int kind, bool topForm) {
  HeaderQueryInputs in;
  // Only KUNDENNR is grouped, so the other columns need an aggregate. Each MAX is taken by itself:
  // name and postcode may stem from different invoices of a customer.
  in.headerSelect = {"KUNDENNR",   std::string("SUM(EBETRAG)") + (topForm ? "" : " AS SUMMEN"),
                     "MAX(NAME1)", "MAX(NAME2)",
                     "MAX(NAME3)", "MAX(PLZ)",
                     "MAX(LAND)"};
  in.headerWhere =
      kind == kReportTopDebtors ? "DOCTYPE=0 and STORNO=0 and BEZAM=0" : "DOCTYPE=0 and STORNO=0";
  in.headerGroup = "GROUP BY KUNDENNR";
  in.headerOrder = "SUM(EBETRAG)";
  in.ascending = 0;
  return in;
}

LineQueryInputs TopProductInputs(int periodFrom, int periodTo, bool topForm) {
  LineQueryInputs in;
  in.lineSelect = {std::string("SUM(PREIS*MENGE)") + (topForm ? "" : " AS SUMMEN"), "KURZBEZ",
                   "MAX(BEZEICH)"};
  in.joinHeaders = true;
  // Both bounds are strict: from 20240400 to 20250400 takes in 20240401 up to 20250331. Grouping
  // and order travel at the end of the condition text, and SUMMEN may be used there only in the
  // form whose select list defines it.
  in.lineWhere =
      "protpr.ADRID=protadr.ID and protadr.DOCTYPE=0 and protadr.STORNO=0 "
      "and protpr.PREIS > 0 and protadr.DOCDATUM > " +
      std::to_string(periodFrom) + " and  protadr.DOCDATUM < " + std::to_string(periodTo) +
      " GROUP BY KURZBEZ ORDER BY " + (topForm ? " SUM(PREIS*MENGE) DESC" : " SUMMEN DESC");
  return in;
}

}  // namespace kalvo
