#pragma once
// The program's dBASE tables (event log, value tables) lie in the data folder and are named
// without a folder.
#include <string>

namespace kalvo {

// A bare name is taken in the data folder; a path, or any name while no data folder is set,
// stays as it is.
std::string DataTablePath(const std::string& name);

}  // namespace kalvo
