#pragma once
// The key lines the letter service reads from page 1 of a document's PDF to print the payment
// slip and address the letter; printed in white 4-point text, so paper does not show them.
#include <string>

namespace kalvo {

struct ConfigValues;
struct DocumentRecord;

// The block for the document d under the profile c: up to five lines, each ending with a line feed;
// a value's own line breaks become the four characters \r\n so every key stays on its line.
std::string HiddenDataBlock(const DocumentRecord& d, const ConfigValues& c);

}  // namespace kalvo
