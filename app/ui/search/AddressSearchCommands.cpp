/*
 * Runs address searches and shows their hits in the selection list. The handlers and the customer
 * number look-up end in Search, either directly or through SearchWith, which swaps in a search
 * field and term for one run and then puts the old ones back. Field, term and search switches are
 * state shared with code outside this class, so a change made for one run must be undone after it.
 * A single hit leaves through the addressFound signal.
 */
#include "app/ui/search/AddressSearchCommands.h"

#include <QTreeWidget>

#include "app/ui/controls/EditExchange.h"
#include "app/ui/controls/MainDialogIds.h"
#include "app/ui/controls/StatusDisplay.h"
#include "app/ui/controls/WindowControls.h"
#include "app/ui/controls/WindowTexts.h"
#include "app/ui/search/SearchFieldCommands.h"
#include "app/ui/search/SelectionListRows.h"
#include "core/CommandIds.h"
#include "core/FileHelpers.h"
#include "core/LogSink.h"
#include "core/config/ConfigValues.h"
#include "core/valuetable/StoredValues.h"
#include "data/ResultLists.h"
#include "data/SavedQueries.h"
#include "data/SearchState.h"

namespace kalvo {

std::span<const PartCommand<AddressSearchCommands>> AddressSearchCommands::Commands() {
  using C = AddressSearchCommands;
  // Static because the returned span only points at the array, which must outlive the call.
  static const PartCommand<C> commands[] = {
      {idc::SearchButton, &C::OnSearchAddress},
      {cmd::SearchAddress, &C::OnSearchAddress},
      {cmd::ShowAllAddresses, &C::OnShowAllAddresses},
      {idc::SampleAddressesButton, &C::OnShowSampleAddressesL},
      {cmd::SampleAddressesL, &C::OnShowSampleAddressesL},
      {cmd::SampleAddressesR, &C::OnShowSampleAddressesR},
  };
  return commands;
}

QTreeWidget* AddressSearchCommands::SelectionList() const {
  return m_controls.ControlAs<QTreeWidget>(idc::SelectionList);
}

void AddressSearchCommands::Search(const ProgramCondition& condition) {
  m_exchange.Take();
  const SearchStateRecord& state = SearchState();
  // Either switch leaves the list untouched and ends the method before hits are counted; only
  // addressSearchIdOnly also suppresses the start message.
  const bool silent = state.addressSearchIdOnly || state.addressSearchIntoCurrent;
  // The result lists are cleared by the search: no row of the list may point into them.
  if (!silent) ClearSelectionListRows(SelectionList());
  if (!state.addressSearchIdOnly) m_status.Show("Suche wurde gestartet...", 0);
  AddressSearchOutcome outcome = SearchAddresses(m_texts.search, condition);
  ShowFailure(outcome.failure);
  EndSearchRun(outcome.end);
  if (silent || outcome.end != SearchEnd::None || !outcome.ran) return;

  FillAddressResultList(SelectionList());
  // A count of 0 is still logged and shown, but gives neither signal nor hint.
  size_t rows = AddressResultColumns()[AddressResult::NAME3].size();
  std::string count = std::to_string(rows) + " Einträge gefunden";
  LogToEventLog(0, count);
  m_status.Show(count, 0);
  if (rows == 1) {
    emit addressFound(0);
    m_searchFields.ShowListHint(-2);
  } else if (rows > 1) {
    m_searchFields.ShowListHint(4);
  }
}

void AddressSearchCommands::SearchWith(const std::string& field, const std::string& term,
                                       const ProgramCondition& condition) {
  std::string& searchField = Stored().addressSearchField;
  const std::string keptField = searchField;
  const std::string keptTerm = m_texts.search;
  searchField = field;
  m_texts.search = term;
  // Search begins with Take, which reads the edits into the window's values. The new term must
  // therefore be in the edit first, or the old one would overwrite it.
  m_exchange.Show();
  Search(condition);
  searchField = keptField;
  m_texts.search = keptTerm;
  m_exchange.Show();
}

void AddressSearchCommands::OnShowAllAddresses() {
  m_exchange.Take();
  std::string& searchField = Stored().addressSearchField;
  // SearchWith puts back the field it finds, which is already ODBCID by then, so the earlier field
  // has to be kept and restored here.
  const std::string keptField = searchField;
  searchField = Config().ODBCID;
  m_searchFields.UpdateSearchFieldButton();
  SearchWith(Config().ODBCID, m_texts.search, FullAddressListCondition());
  searchField = keptField;
  m_searchFields.UpdateSearchFieldButton();
  m_exchange.Show();
  ChangeToDataFolder();
}

void AddressSearchCommands::ShowSampleAddresses(const std::string& fileName) {
  std::string path = EnsureSampleQuery(fileName);
  m_exchange.Take();
  std::string& searchField = Stored().addressSearchField;
  const std::string keptField = searchField;
  const LoadedQuery loaded = LoadAddressQuery(path);
  ShowFailure(loaded.refusal);
  // Without a loaded query only the refusal is reported and no search runs.
  if (const std::optional<AddressQuery>& query = loaded.query) {
    searchField = query->field;
    m_searchFields.UpdateSearchFieldButton();
    SearchWith(query->field, query->term);
  }
  searchField = keptField;
  m_searchFields.UpdateSearchFieldButton();
  ChangeToDataFolder();
}

void AddressSearchCommands::OnShowSampleAddressesL() { ShowSampleAddresses("MusterL.sql"); }
void AddressSearchCommands::OnShowSampleAddressesR() { ShowSampleAddresses("MusterR.sql"); }

void AddressSearchCommands::SearchByCustomerNumber(const std::string& number) {
  // If this switch were still set, Search would return before filling the list.
  SearchState().addressSearchIdOnly = 0;
  SearchWith(Config().ODBCKUNDENNUMMER, number);
  // Comes after the search, so hint 4 is the last one requested even when a single hit gave -2.
  m_searchFields.ShowListHint(4);
}

}  // namespace kalvo
