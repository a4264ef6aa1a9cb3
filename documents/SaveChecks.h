#pragma once
// The values a save would store, checked against what the document tables can keep and what
// the codes mean, before anything is written: a value out of range (from a template, a profile
// or typed) is refused with a message that names its column, instead of being stored cut,
// wrapped or as 0.
#include <optional>
#include <string>
#include <vector>

#include "documents/SaveHeader.h"

namespace kalvo {

// The message when a value is out of range; nullopt when every value fits. header is what
// StoredHeader made of values; lines the grid's rows.
std::optional<std::string> CheckSaveValues(const EditorHeader& values,
                                           const DocumentHeaderValues& header,
                                           const std::vector<ItemLine>& lines);

}  // namespace kalvo
