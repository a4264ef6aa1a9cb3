#pragma once
// What the overview shows: the filters by document type and customer, the searches that ask
// one line, and the display period as the period dialog edits it. The conditions go to the
// overview's query inputs, which the overview keeps; the windows only ask and refill.
#include <string>
#include <vector>

#include "documents/store/HeaderFilter.h"
#include "documents/store/QueryInputs.h"

namespace kalvo {

// A filter command: the view code it sets (-1 keeps it), the type the editor takes first (-1
// none) and the types it lists.
struct TypeFilterCommand {
  int command;
  int view;
  int editorType;
  std::vector<int> types;
};
const std::vector<TypeFilterCommand>& TypeFilterCommands();

// "DOCTYPE=1 OR DOCTYPE=2 ..."; one condition, the query puts it in parentheses.
HeaderFilter TypeCondition(const std::vector<int>& types);

enum class SearchKind { DocumentNumber, CustomerNumber, Name, Zip, City, Amount, Remark };
struct SearchCommand {
  int command;
  SearchKind kind;
  const char* prompt;
  const char* logText;  // one "%s" for the answer
};
const std::vector<SearchCommand>& SearchCommands();

// The answer to a number search: a 13-character answer (an EAN-13 code: 12 digits and a check
// digit) counts by its first 12; read as a leading integer; 0 when there is none or it does not
// fit 64 bits.
long long SearchNumber(const std::string& answer);

struct SearchFilter {
  HeaderFilter filter;
  std::string logText;
};
// The condition and the event-log text of a search answer; amountDecimals for the amount search.
SearchFilter BuildSearchFilter(const SearchCommand& search, const std::string& answer,
                               int amountDecimals);

// The overview's query inputs for a new filter: sorted by ID, newest first.
void SetOverviewFilter(HeaderQueryInputs& overview, const HeaderFilter& filter);

// The display period as the six fields of the period dialog show it.
struct PeriodFields {
  int fromYear = 0, fromMonth = 0, fromDay = 0;
  int toYear = 0, toMonth = 0, toDay = 0;
};
PeriodFields PeriodToFields(int start, int end);
// YYYYMMDD of the fields, as the stored values hold them.
int PeriodStart(const PeriodFields& f);
int PeriodEnd(const PeriodFields& f);

}  // namespace kalvo
