/*
 * Gives access to the parts of one ProgramRecords object, one function for each part. A full reset
 * assigns a fresh object first and then runs the registered resets in the order they were
 * registered.
 */
#include "core/Globals.h"

#include <vector>

#include "core/ProgramRecords.h"
#include "core/ProgramServices.h"

namespace kalvo {
namespace {

// The list is made at its first use, so a registration that runs while another source file's
// statics are being made finds it ready.
std::vector<void (*)()>& Resets() {
  static std::vector<void (*)()> resets;
  return resets;
}

// Made at its first use, so a record read while statics are still being made is already there.
ProgramRecords& Records() {
  static ProgramRecords records;
  return records;
}

}  // namespace

bool RegisterGlobalReset(void (*reset)()) {
  Resets().push_back(reset);
  return true;
}

void ResetAllGlobals() {
  Records() = ProgramRecords();
  for (auto reset : Resets()) reset();
}

RunPaths& Paths() { return Records().paths; }
RunState& State() { return Records().state; }
ProgramOptions& Options() { return Records().options; }
ConfigValues& Config() { return Records().config; }
// Only the configuration goes back to its defaults; the paths, run state and other records keep
// their values.
void ResetConfigValues() { Records().config = ConfigValues(); }
PrintLayout& Layout() { return Records().layout; }
AddressBlockLayout& AddressBlock() { return Records().addressBlock; }
ServerSettings& ServerConfig() { return Records().server; }
ProfileList& Profiles() { return Records().profiles; }
StoredValues& Stored() { return Records().stored; }
DocumentValues& DocValues() { return Records().document; }

void PostMainCommand(int commandId) { Services().PostMainCommand(commandId); }

}  // namespace kalvo
