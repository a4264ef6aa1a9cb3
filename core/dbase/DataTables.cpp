/*
 * Puts the data folder before a table name; a relative path such as "a/b" gets it too.
 */
#include "core/dbase/DataTables.h"

#include "core/Globals.h"
#include "platform/Files.h"

namespace kalvo {

std::string DataTablePath(const std::string& name) {
  if (name.empty() || name.front() == '/' || Paths().dataFolder.empty()) return name;
  return EnsureTrailingSlash(Paths().dataFolder) + name;
}

}  // namespace kalvo
