#pragma once
// File names of the mail-job server's client accounts: while an account is served, its files are
// looked up in its own folder below the server's client folder.
#include <string>

namespace kalvo {

// Last name in its folder matching the pattern (wildcards), in sorted order; the pattern's file
// name itself when nothing matches.
std::string FindFileName(const std::string& pattern);
// In an account: ServerClientsFolder + "%08d/" + FindFileName(last component of name), empty
// for a name without a file name ("", ".", ".."); else name unchanged.
std::string CustomerFilePath(const std::string& name);
// The folder of an account: ServerClientsFolder + "%08d/".
std::string AccountFolder(int account);

}  // namespace kalvo
