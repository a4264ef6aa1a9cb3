/*
 * Reads one of three print formats from the configuration as four numbers and writes edited ones
 * back as a comma-separated profile value. CurrentMargins supplies the values, MarginNumber parses
 * edited text, and SaveMargins builds key and value text from the same kind.
 */
#include "printing/Margins.h"

#include <cstdio>
#include <utility>

#include "core/config/PrintLayout.h"
#include "core/config/ProfileEditing.h"
#include "platform/Decimal.h"

namespace kalvo {

const char* MarginsKey(MarginsKind kind) {
  switch (kind) {
    case MarginsKind::A3Forms:
      return "A3RECHNUNGSFORMAT";
    case MarginsKind::AddressLabels:
      return "ADRETTIKETTFORMAT";
    default:
      return "A4RECHNUNGSFORMAT";
  }
}

MarginValues CurrentMargins(MarginsKind kind) {
  if (kind == MarginsKind::AddressLabels) {
    // The label element was read as top, left: the first number goes to "left".
    const PrintElement& label = AddressBlock().addressBlock;
    // MarginValues starts with top, so X lands in top and Y in left; for the frames below it is
    // the other way round.
    return {label.X, label.Y, label.width, label.height};
  }
  const PrintElement& frame = kind == MarginsKind::A3Forms ? Layout().a3Frame : Layout().a4Frame;
  return {frame.Y, frame.X, frame.width, frame.height};
}

std::string MarginsValueText(MarginsKind kind, const MarginValues& v) {
  char buf[128];
  std::snprintf(buf, sizeof buf,
                kind == MarginsKind::AddressLabels ? "%d,%d,%d,%d,0" : "%d,%d,%d,%d,0,Arial,11",
                v.left, v.top, v.width, v.height);
  return buf;
}

int MarginNumber(const std::string& text) {
  long long v = LeadingInteger(text);
  // A number outside the int range counts as 0, as with "3000000000".
  return v > 2147483647LL ? 0 : v < -2147483647LL ? 0 : int(v);
}

MarginsSaveResult SaveMargins(MarginsKind kind, const MarginValues& values, bool multiUser,
                              const Tell& tell) {
  const ProfileEditStart begun = BeginProfileEdit(multiUser);
  if (!begun.outcome.Ok()) return {MarginsSave::KeepOpen, {begun.outcome}};
  std::vector<Outcome> told;
  // A failed backup is reported but does not stop the save; a refused start does, before the key
  // is set.
  if (!begun.backup.Ok()) told.push_back(begun.backup);
  GetOrSetConfigValue(MarginsKey(kind), MarginsValueText(kind, values));
  const ProfileEditEnd ended = EndProfileEdit(true, multiUser, tell);
  if (!ended.written.Ok()) told.push_back(ended.written);
  return {ended.reloadFailed ? MarginsSave::ReloadFailed : MarginsSave::Saved, std::move(told)};
}

}  // namespace kalvo
