#pragma once
// The pattern every page of the settings sheet follows. A page is declared as rows (control id,
// kind, caption, key, conversion, check, flags), the buttons that act on its fields, the order in
// which OK writes its keys into ConfigLines, and small hooks for the values that are not one
// control's text. The page's members are plain texts by control id, so everything here runs
// without a window; settings/ui builds the widgets from the same rows.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/Outcome.h"

namespace kalvo {

enum class ControlKind {
  Group,         // a frame with its caption; the rows after it stand inside it
  Text,          // a static text; an id only where the page shows or hides it
  Edit,
  ReadOnly,      // an edit the page fills and the user cannot change
  Password,      // shown masked
  UpperCase,     // typed letters become capitals
  Digits,        // at most five digits
  MultiLine,     // line breaks typed with Ctrl+Enter; Enter confirms the sheet
  Check,
  Radio,         // first button of a radio group: holds the group's index (-1 none)
  RadioNext,     // a further button of the group of the nearest Radio row above
  DropList,      // its entries are the caption, separated by "|"; the member is the index
  CountryCombo,  // entries from the page state; the member is the chosen entry's text
  Button,
  ColourSample,  // a clickable sample of a colour the page keeps in the running values
};

// How a keyed row's member comes from the running value and goes back into the profile.
enum class Conversion {
  Plain,     // the running value as text; written as the member stands
  Password,  // the running value is clear text; written scrambled with the marker
  Inverted,  // the running value holds the stored flag negated
  Page,      // the page's own hooks read and write it
};

// What leaving an edit checks.
enum class FieldCheck { None, File, FileOrEmpty, Folder };

enum PageRowFlag : unsigned {
  kAtOnce = 1,       // the written value also goes into the running values at once
  kSameLine = 2,     // stands on the line of the row before it
  kAlwaysHidden = 4,
  kRightColumn = 8,  // a group row: it and the groups after it fill the right column
};

struct PageControl {
  int id = 0;
  ControlKind kind = ControlKind::Edit;
  const char* caption = "";
  const char* key = nullptr;
  Conversion conversion = Conversion::Plain;
  FieldCheck check = FieldCheck::None;
  unsigned flags = 0;
};

struct PageState;
using PageHook = void (*)(PageState&);

enum class ButtonAction {
  PickFile,        // open-file dialog into the field
  PickFolder,      // folder dialog into the field, with a trailing "/"
  ShowFile,        // the field's file opened by the desktop
  PickDataSource,  // "ODBC...": a data source of the machine
  PickAccessFile,  // "MS-Access...": a database file, as "!" and its path
  PickTable,       // "Tabellen...": a table of the source as the page shows it
  PickColumn,      // "...": a column of that table appended to the field
  PickColour,      // a colour for the running value of the row's key (a colour sample)
  PickFont,        // a font: its face into the field, its size into the running values
  OrderForm,       // the letter service's order form in the online window
  Page,            // the page's own hook
};

struct PageButton {
  int id = 0;
  ButtonAction action = ButtonAction::Page;
  int field = 0;                 // the edit it acts on
  const char* filter = nullptr;  // file dialogs: "Name|*.ext|...||"; folders: the title
  const char* defaultExt = nullptr;
  int source = -1;               // the data-source group of the pickers
  PageHook after = nullptr;      // runs after the action (alone for Page)
};

// The fields that describe one data source: the pickers connect with what they show.
struct DataSourceGroup {
  int dsn, uid, pwd, table, top;
  int connectionKind;  // 0 addresses, 1 products, 2 document headers, 3 document lines
  bool productColumns;
};

// One key of the write order. Without value the key's row gives it by its conversion; a value
// hook that returns nullopt writes nothing for the key. A step without key only runs its hook.
struct PageStep {
  const char* key = nullptr;
  std::optional<std::string> (*value)(PageState&) = nullptr;
};

struct PageSpec {
  const char* pageClass;
  int dialogId;
  const char* caption;
  std::vector<PageControl> controls;
  std::vector<PageButton> buttons;
  std::vector<DataSourceGroup> sources;
  std::vector<PageStep> writeOrder;
  PageHook init = nullptr;         // after the rows took their running values
  PageHook beforeApply = nullptr;  // first thing on OK
  PageHook afterApply = nullptr;   // after the last key
};

// The members of an open page and what it shows.
struct PageState {
  const PageSpec* spec = nullptr;
  std::map<int, std::string> members;
  std::set<int> hidden;
  std::map<int, std::vector<std::string>> entries;  // lists the page fills itself
  // What the page has to tell the user (a refused value, a warning); the sheet shows it as the
  // hook that told it returns, so nothing here needs a window.
  std::vector<std::string> notices;

  void Tell(std::string text) { notices.push_back(std::move(text)); }
  void Tell(const Outcome& outcome) {
    if (!outcome.Ok()) Tell(outcome.Message());
  }

  std::string& Text(int id) { return members[id]; }
  int Number(int id) const;
  void SetNumber(int id, long long value);
  void Show(int id, bool shown);
};

// The members as a page's constructor leaves them, then the running values of its rows, its
// always hidden controls and its init hook.
void InitPage(const PageSpec& spec, PageState& state);
// OK: the keys in the page's write order into ConfigLines, each set at once where its row says.
void ApplyPage(PageState& state);
// The text a keyed row writes by its conversion; nullopt when nothing may be written.
std::optional<std::string> RowValue(const PageControl& row, PageState& state);

const PageControl* FindControl(const PageSpec& spec, int id);
const PageControl* FindKeyRow(const PageSpec& spec, const char* key);
const PageButton* FindButton(const PageSpec& spec, int id);
// The Radio row whose group a RadioNext row belongs to, and the buttons of a group in order.
const PageControl* RadioGroupOf(const PageSpec& spec, int id);
std::vector<int> RadioButtons(const PageSpec& spec, int firstId);
std::vector<std::string> DropListEntries(const PageControl& row);

}  // namespace kalvo
