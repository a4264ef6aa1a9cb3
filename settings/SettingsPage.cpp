/*
 * Moves values between the running configuration, a page's members and the profile lines, driven
 * by the page's spec. InitPage fills the members and must come first, since it sets the spec that
 * ApplyPage relies on; hooks and user input then change the members, and ApplyPage writes them
 * back in the declared order. The lookups at the end search the rows and buttons of a spec and
 * return null when nothing fits.
 */
#include "settings/SettingsPage.h"

#include <cstring>

#include "core/NumberText.h"
#include "core/PasswordScrambler.h"
#include "core/TextHelpers.h"
#include "core/config/ConfigKeyRules.h"
#include "core/config/ConfigKeyTable.h"
#include "core/config/ProfileEditing.h"
#include "platform/Decimal.h"

namespace kalvo {
namespace {

// Kinds left out here carry no text of their own, so InitPage makes no member for them; many of
// them share the id 0.
bool HasMember(ControlKind kind) {
  return kind != ControlKind::Group && kind != ControlKind::Text &&
         kind != ControlKind::Button && kind != ControlKind::ColourSample;
}

// Rows and steps without a key hold null, which must match nothing, not even another null.
bool SameKey(const char* a, const char* b) { return a && b && std::strcmp(a, b) == 0; }

// One flagged row is enough: a key may belong to several rows, such as a width and a height.
bool SetAtOnce(const PageSpec& spec, const char* key) {
  for (const PageControl& row : spec.controls)
    if (SameKey(row.key, key) && (row.flags & kAtOnce)) return true;
  return false;
}

}  // namespace

// Looks up without inserting, unlike Text, which creates an empty member for an unknown id.
int PageState::Number(int id) const {
  auto it = members.find(id);
  return it == members.end() ? 0 : int(LeadingInteger(it->second));
}

void PageState::SetNumber(int id, long long value) { members[id] = LongToText(value); }

void PageState::Show(int id, bool shown) {
  if (shown)
    hidden.erase(id);
  else
    hidden.insert(id);
}

void InitPage(const PageSpec& spec, PageState& state) {
  // Everything from an earlier opening goes, including notices and hidden controls.
  state = PageState();
  state.spec = &spec;
  for (const PageControl& row : spec.controls) {
    if (row.flags & kAlwaysHidden) state.hidden.insert(row.id);
    if (!HasMember(row.kind)) continue;
    std::string& member = state.Text(row.id);
    // These defaults stay for rows without a key, with an unknown key or with Page conversion: no
    // radio button chosen, box not ticked, text empty.
    member = row.kind == ControlKind::Radio ? "-1" : row.kind == ControlKind::Check ? "0" : "";
    if (!row.key || row.conversion == Conversion::Page) continue;
    const ConfigKey* key = FindConfigKey(row.key);
    if (!key) continue;
    member = ConfigValueText(*key, Config());
    // A running value of 0 gives the member "1". That is already the stored form, so RowValue
    // writes it back without turning it again.
    if (row.conversion == Conversion::Inverted) member = LeadingInteger(member) == 0 ? "1" : "0";
  }
  // Last, so the hook finds the members filled and may overwrite them.
  if (spec.init) spec.init(state);
}

std::optional<std::string> RowValue(const PageControl& row, PageState& state) {
  const std::string& member = state.Text(row.id);
  switch (row.conversion) {
    case Conversion::Password: {
      std::optional<std::string> stored = StoredPasswordForm(member);
      // The scrambler cannot hold it: the stored password stays, and the user is told.
      if (!stored) state.Tell(PasswordTooLongMessage());
      return stored;
    }
    case Conversion::Page:
      // A Page row reaching this point has no value hook in its step, so its key is left alone.
      return std::nullopt;
    default:
      return member;
  }
}

void ApplyPage(PageState& state) {
  const PageSpec& spec = *state.spec;
  if (spec.beforeApply) spec.beforeApply(state);
  for (const PageStep& step : spec.writeOrder) {
    if (!step.key) {
      if (step.value) step.value(state);
      continue;
    }
    std::optional<std::string> value;
    if (step.value) {
      value = step.value(state);
    } else if (const PageControl* row = FindKeyRow(spec, step.key)) {
      value = RowValue(*row, state);
    }
    // Skips both the profile line and the running value, so the two cannot drift apart over a
    // refused value.
    if (!value) continue;
    GetOrSetConfigValue(step.key, *value);
    // Set at once by the reader's own action, so the running value reads as the reload after
    // OK will leave it.
    if (SetAtOnce(spec, step.key))
      if (const ConfigKey* key = FindConfigKey(step.key))
        ApplyConfigKey(*key, *value, [&state](const std::string& text) { state.Tell(text); });
  }
  if (spec.afterApply) spec.afterApply(state);
}

// Real controls are searched first, as a group or static text may carry the same id; the second
// pass finds those when nothing else has it.
const PageControl* FindControl(const PageSpec& spec, int id) {
  for (const PageControl& row : spec.controls)
    if (row.id == id && row.kind != ControlKind::Group && row.kind != ControlKind::Text)
      return &row;
  for (const PageControl& row : spec.controls)
    if (row.id == id) return &row;
  return nullptr;
}

const PageControl* FindKeyRow(const PageSpec& spec, const char* key) {
  for (const PageControl& row : spec.controls)
    if (SameKey(row.key, key)) return &row;
  return nullptr;
}

const PageButton* FindButton(const PageSpec& spec, int id) {
  for (const PageButton& b : spec.buttons)
    if (b.id == id) return &b;
  return nullptr;
}

// Remembers the latest Radio row while walking down, so the order of rows defines the groups: on
// the sender page 1260 leads to 1259. An id that is no radio button gives null.
const PageControl* RadioGroupOf(const PageSpec& spec, int id) {
  const PageControl* first = nullptr;
  for (const PageControl& row : spec.controls) {
    if (row.kind == ControlKind::Radio) first = &row;
    if (row.id == id && (row.kind == ControlKind::Radio || row.kind == ControlKind::RadioNext))
      return first;
  }
  return nullptr;
}

// For 1259 on the sender page this gives 1259 and 1260, so a button's position in the list is the
// index its group's member holds.
std::vector<int> RadioButtons(const PageSpec& spec, int firstId) {
  std::vector<int> ids;
  for (const PageControl& row : spec.controls)
    if ((row.kind == ControlKind::Radio || row.kind == ControlKind::RadioNext) &&
        RadioGroupOf(spec, row.id) && RadioGroupOf(spec, row.id)->id == firstId)
      ids.push_back(row.id);
  return ids;
}

// The member holds an entry's position, so reordering a caption changes what stored indexes mean.
std::vector<std::string> DropListEntries(const PageControl& row) {
  return SplitText(row.caption, "|");
}

}  // namespace kalvo
