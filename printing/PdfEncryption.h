#pragma once
// Password protection of a PDF copy, done by qpdf on the finished file.
#include <string>

namespace kalvo {

// Writes an AES-256 encrypted copy of source to target that opens with the password (which is
// also the owner password). The password reaches qpdf through an argument file only the user
// can read, never on the command line, where every local user could read it. False when qpdf
// is missing or fails; target is not left behind then.
bool EncryptPdf(const std::string& source, const std::string& target, const std::string& password);

}  // namespace kalvo
