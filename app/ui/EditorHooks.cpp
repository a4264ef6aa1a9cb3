#include "app/ui/EditorHooks.h"

#include "app/ui/AddressSearchCommands.h"
#include "core/Globals.h"
#include "core/config/PrintLayout.h"
#include "core/valuetable/StoredValues.h"
#include "data/CountryTable.h"
#include "data/CurrentAddress.h"
#include "data/ResultLists.h"
#include "data/SearchState.h"

namespace kalvo {
namespace {

using A = AddressResult;

// The fields of an address value record and the result lists they come from.
struct AddressField {
  std::string AddressValues::*value;
  A result;
};
const AddressField kAddressFields[] = {
    {&AddressValues::ID, A::ID},           {&AddressValues::TITEL, A::TITEL},
    {&AddressValues::VORNAME, A::VORNAME}, {&AddressValues::ZUNAME, A::ZUNAME},
    {&AddressValues::DATUM, A::DATUM},     {&AddressValues::NAME1, A::NAME1},
    {&AddressValues::NAME2, A::NAME2},     {&AddressValues::NAME3, A::NAME3},
    {&AddressValues::STRASSE, A::STRASSE}, {&AddressValues::PLZ, A::PLZ},
    {&AddressValues::ORT, A::ORT},         {&AddressValues::LAND, A::LAND},
    {&AddressValues::UID, A::UID},         {&AddressValues::EMAIL, A::EMAIL},
    {&AddressValues::HANDY, A::HANDY},     {&AddressValues::OPTIONAL, A::OPTIONAL},
    {&AddressValues::INFO, A::INFO},       {&AddressValues::TELEFON, A::TELEFON},
    {&AddressValues::FAX, A::FAX},         {&AddressValues::KUNDENNR, A::KUNDENNR},
    {&AddressValues::PERSANREDE, A::PERSANREDE}, {&AddressValues::ANREDE1, A::ANREDE1},
    {&AddressValues::ANREDE2, A::ANREDE2}, {&AddressValues::ANREDE3, A::ANREDE3},
    {&AddressValues::ANREDE4, A::ANREDE4}, {&AddressValues::ANREDE5, A::ANREDE5},
    {&AddressValues::VAR1, A::VAR1},       {&AddressValues::VAR2, A::VAR2},
    {&AddressValues::VAR3, A::VAR3},       {&AddressValues::VAR4, A::VAR4},
    {&AddressValues::VAR5, A::VAR5},
};

AddressValues ResultRow(int row) {
  AddressValues v;
  const AddressResultLists& lists = AddressResultColumns();
  for (const AddressField& f : kAddressFields) {
    const auto& list = lists[f.result];
    if (row >= 0 && size_t(row) < list.size()) v.*f.value = list[size_t(row)];
  }
  return v;
}

void ReplaceResultRow(int row, const AddressValues& v) {
  AddressResultLists& lists = AddressResultColumns();
  for (const AddressField& f : kAddressFields) {
    auto& list = lists[f.result];
    if (row >= 0 && size_t(row) < list.size()) list[size_t(row)] = v.*f.value;
  }
}

AddressValues FromCurrentAddress() {
  const CurrentAddressRecord& c = CurrentAddress();
  return {c.ID,      c.TITEL,  c.VORNAME,  c.ZUNAME,   c.DATUM,      c.NAME1,   c.NAME2,
          c.NAME3,   c.STRASSE, c.PLZ,     c.ORT,      c.LAND,       c.UID,     c.EMAIL,
          c.HANDY,   c.OPTIONAL, "",       c.TELEFON,  c.FAX,        c.KUNDENNR, c.PERSANREDE,
          c.ANREDE1, c.ANREDE2, c.ANREDE3, c.ANREDE4,  c.ANREDE5,    c.VAR1,    c.VAR2,
          c.VAR3,    c.VAR4,    c.VAR5};
}

}  // namespace

EditorLayoutValues EditorLayout() {
  EditorLayoutValues v;
  const PrintLayout& l = Layout();
  for (size_t i = 0; i < v.itemColumnWidths.size(); ++i) v.itemColumnWidths[i] = l.ItemTable.Widths[i];
  for (size_t i = 0; i < v.dunningColumnWidths.size(); ++i)
    v.dunningColumnWidths[i] = l.InvoiceList.Widths[i];
  if (l.A4Frame.Width > 0) v.pageTextWidth = l.A4Frame.Width;
  for (size_t i = 0; i < v.dunningFees.size(); ++i) v.dunningFees[i] = l.DunningStages[i].Fee;
  v.duplexPrinting = Stored().DuplexPrinting != 0;
  return v;
}

void SelectRecord(int kind, int row) {
  SearchState().SelectedRecordKind = kind;
  SearchState().SelectedRecordRef = row;
}

void SetSelectionAcceptedState(int state) { SearchState().SelectionListAcceptedState = state; }

namespace {

EditorHookSet Defaults() {
  EditorHookSet h;
  h.addressResultCount = [] { return int(AddressResultColumns().Rows()); };
  h.addressResultRow = ResultRow;
  h.replaceAddressResultRow = ReplaceResultRow;
  h.currentAddress = FromCurrentAddress;
  h.findCountry = [](const std::string& text) { return FindCountry(text); };
  h.searchByCustomerNumber = SearchAddressByCustomerNumber;
  return h;
}

EditorHookSet g_hooks = Defaults();
const bool g_registered = RegisterGlobalReset([] { g_hooks = Defaults(); });

}  // namespace

EditorHookSet& EditorHooks() { return g_hooks; }

}  // namespace kalvo
