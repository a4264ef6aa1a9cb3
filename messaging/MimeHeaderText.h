#pragma once
// Header values of the program's own mails: one line each, and readable umlauts.
#include <string>
#include <string_view>

namespace kalvo {

// A line break inside a value would start a header line or SMTP command of its own: every
// carriage return, line feed and NUL becomes a blank.
std::string HeaderSafe(std::string_view value);

// Unstructured text (Subject): kept as it stands when it is plain ASCII, else RFC 2047
// encoded words (UTF-8, Q form), folded onto continuation lines.
std::string EncodeHeaderText(std::string_view value);

// A display name: blanks around it stay as they are; a name with other than ASCII characters
// becomes one or more encoded words.
std::string EncodeHeaderPhrase(std::string_view name);

// "; name=value" for a MIME parameter: bare when value is a token, quoted when it is ASCII with
// blanks or special characters, RFC 2231 form ("; name*=utf-8''...") otherwise.
std::string MimeParameter(std::string_view name, std::string_view value);

}  // namespace kalvo
