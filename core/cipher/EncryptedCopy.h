#pragma once
// Copies of files that go to other workstations or customers: made in the data folder's "Data"
// folder and enciphered with the transfer password (unless option -V asks for plain copies).
#include <string>

namespace kalvo {

// The copy's path (DataFolder + "Data/" + name + ".bin"); empty, after a message, when the copy
// could not be made or enciphered: a plain copy never goes out as an enciphered one.
std::string MakeEncryptedCopy(const std::string& sourcePath);

}  // namespace kalvo
