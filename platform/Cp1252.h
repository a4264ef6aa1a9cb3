#pragma once
// The one place where text crosses between memory (UTF-8) and disk or wire (Windows-1252).
#include <string>
#include <string_view>

namespace kalvo {

// Bytes of Windows-1252 to UTF-8. The five unassigned bytes map to the C1 controls of the same
// value, so every byte survives a round trip.
std::string Cp1252ToUtf8(std::string_view bytes);

// UTF-8 to Windows-1252 bytes; a character the code page lacks becomes '?'. Malformed UTF-8
// bytes are taken as Windows-1252 bytes already (old files written by other tools). The text is
// composed first (NFC), so a letter written with a combining mark ("u" + U+0308) becomes the
// code page's letter ("ü").
std::string Utf8ToCp1252(std::string_view utf8);

bool IsValidUtf8(std::string_view bytes);

// A text file a user may have saved with any editor: UTF-8 when its bytes are valid UTF-8 (a
// byte-order mark in front goes), Windows-1252 otherwise.
std::string EditedTextToUtf8(std::string_view bytes);

// Length in Windows-1252 bytes: field widths and byte limits count these.
size_t Cp1252Length(std::string_view utf8);

// The UTF-8 prefix whose Windows-1252 form has at most maxBytes bytes (never splits a character).
std::string Cp1252Truncate(std::string_view utf8, size_t maxBytes);

}  // namespace kalvo
