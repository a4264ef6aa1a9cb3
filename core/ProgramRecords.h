#pragma once
// The core's records that live for the program's whole run, in one place with one owner
// (core/Globals.cpp). The start-up fills them, a profile load renews the configuration, the
// layout and the server settings, and ResetAllGlobals() gives a test a fresh set. Each is reached
// through the accessor its own header declares (Paths(), State(), Options(), Config(), Layout(),
// AddressBlock(), ServerConfig(), Profiles(), Stored(), DocValues()).
#include "core/Globals.h"
#include "core/Options.h"
#include "core/config/ConfigValues.h"
#include "core/config/PrintLayout.h"
#include "core/config/ProfileList.h"
#include "core/config/ServerSettings.h"
#include "core/valuetable/StoredValues.h"
#include "core/valuetable/WorkDocumentValues.h"

namespace kalvo {

struct ProgramRecords {
  RunPaths paths;
  RunState state;
  ProgramOptions options;
  ConfigValues config;
  PrintLayout layout;
  AddressBlockLayout addressBlock;
  ServerSettings server;
  ProfileList profiles;
  StoredValues stored;      // the value table's values of this workstation and profile
  DocumentValues document;  // the document in work's gross mode and lines per item row
};

}  // namespace kalvo
