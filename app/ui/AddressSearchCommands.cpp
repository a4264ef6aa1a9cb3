/*
 * Runs address searches for the main dialog and shows their results. The searches end in
 * OnSearchAddress, which takes the term from the controls, while the field stays in the stored
 * values. Commands with a field or term of their own go through SearchAddressWith, which swaps
 * both in and puts the old ones back afterwards. Two flags in SearchState keep the result list
 * untouched for searches that are not meant to fill it.
 */
#include "app/ui/AddressSearchCommands.h"
#include "app/ui/CommandRegistration.h"
#include "core/CommandIds.h"

#include <QTreeWidget>

#include "app/ui/CKentoDlg.h"
#include "app/ui/SearchFieldCommands.h"
#include "app/ui/SearchEditorAccess.h"
#include "app/ui/SelectionListRows.h"
#include "core/FileHelpers.h"
#include "core/LogSink.h"
#include "core/config/ConfigValues.h"
#include "core/valuetable/StoredValues.h"
#include "data/ResultLists.h"
#include "data/SavedQueries.h"
#include "data/SearchState.h"

namespace kalvo {

void OnSearchAddress(CKentoDlg& dlg, const ProgramCondition& condition) {
  dlg.UpdateData(true);
  const SearchStateRecord& state = SearchState();
  // Either flag leaves the visible list, the count and the hint alone; only AddressSearchIdOnly
  // also suppresses the starting message.
  const bool silent = state.AddressSearchIdOnly || state.AddressSearchIntoCurrent;
  // The result lists are cleared by the search: no row of the list may point into them.
  if (!silent) ClearSelectionListRows(dlg.SelectionList());
  if (!state.AddressSearchIdOnly) dlg.ShowStatus("Suche wurde gestartet...");
  AddressSearchOutcome outcome = SearchAddresses(dlg.m_strSearch, condition);
  if (silent || outcome.ended || !outcome.ran) return;

  FillAddressResultList(dlg);
  size_t rows = AddressResultColumns()[AddressResult::NAME3].size();
  std::string count = std::to_string(rows) + " Einträge gefunden";
  LogToEventLog(0, count);
  dlg.ShowStatus(count);
  if (rows == 1) {
    dlg.TakeAddress(0);
    ShowListHint(dlg, -2);
  } else if (rows > 1) {
    ShowListHint(dlg, 4);
  }
}

void SearchAddressWith(CKentoDlg& dlg, const std::string& field, const std::string& term,
                       const ProgramCondition& condition) {
  std::string& searchField = Stored().AddressSearchField;
  const std::string keptField = searchField;
  const std::string keptTerm = dlg.m_strSearch;
  searchField = field;
  dlg.m_strSearch = term;
  // Must come before the search: OnSearchAddress starts by reading the controls and would
  // otherwise put the old term back.
  dlg.UpdateData(false);
  OnSearchAddress(dlg, condition);
  searchField = keptField;
  dlg.m_strSearch = keptTerm;
  dlg.UpdateData(false);
}

void OnShowAllAddresses(CKentoDlg& dlg) {
  dlg.UpdateData(true);
  std::string& searchField = Stored().AddressSearchField;
  const std::string keptField = searchField;
  searchField = Config().ODBCID;
  // SearchAddressWith does not refresh the search field button, so that is done here and again
  // after the restore.
  UpdateSearchFieldButton(dlg);
  SearchAddressWith(dlg, Config().ODBCID, dlg.m_strSearch, FullAddressListCondition());
  searchField = keptField;
  UpdateSearchFieldButton(dlg);
  dlg.UpdateData(false);
  ChangeToDataFolder();
}

namespace {

void ShowSampleAddresses(CKentoDlg& dlg, const std::string& fileName) {
  std::string path = EnsureSampleQuery(fileName);
  dlg.UpdateData(true);
  std::string& searchField = Stored().AddressSearchField;
  const std::string keptField = searchField;
  // A query that cannot be loaded skips the search; the field is restored and the data folder set
  // either way.
  if (std::optional<AddressQuery> query = LoadAddressQuery(path)) {
    searchField = query->field;
    UpdateSearchFieldButton(dlg);
    SearchAddressWith(dlg, query->field, query->term);
  }
  searchField = keptField;
  UpdateSearchFieldButton(dlg);
  ChangeToDataFolder();
}

}  // namespace

void OnShowSampleAddressesL(CKentoDlg& dlg) { ShowSampleAddresses(dlg, "MusterL.sql"); }
void OnShowSampleAddressesR(CKentoDlg& dlg) { ShowSampleAddresses(dlg, "MusterR.sql"); }

// Cuts the last character only from a line of exactly 13: "1234567890123" gives "123456789012",
// while 12 or 14 characters pass unchanged.
std::string ContactLineCustomerNumber(const std::string& contactLine) {
  return contactLine.size() == 13 ? contactLine.substr(0, 12) : contactLine;
}

void SearchAddressByCustomerNumber(CKentoDlg& dlg, const std::string& number) {
  SearchState().AddressSearchIdOnly = 0;
  SearchAddressWith(dlg, Config().ODBCKUNDENNUMMER, number);
  // Comes after the search, so hint 4 stands even where a single hit has just asked for -2.
  ShowListHint(dlg, 4);
}

void RegisterAddressSearchCommands() {
  // A lambda, because a plain function pointer cannot supply the condition that OnSearchAddress
  // also takes.
  CKentoDlg::RegisterCommand(idc::SearchButton, [](CKentoDlg& d) { OnSearchAddress(d); });
  CKentoDlg::RegisterCommand(cmd::SearchAddress, [](CKentoDlg& d) { OnSearchAddress(d); });
  CKentoDlg::RegisterCommand(cmd::ShowAllAddresses, OnShowAllAddresses);
  CKentoDlg::RegisterCommand(idc::SampleAddressesButton, OnShowSampleAddressesL);
  CKentoDlg::RegisterCommand(cmd::SampleAddressesL, OnShowSampleAddressesL);
  CKentoDlg::RegisterCommand(cmd::SampleAddressesR, OnShowSampleAddressesR);
}

}  // namespace kalvo
