#pragma once
// The personal salutation of an address (a letter's opening words), from the configured rules:
// a rule applies when the address's salutation field of its number holds the rule's key.
#include <string>

namespace kalvo {

// kind 1 to 5. Result: the replacement count of the placeholder expansion, 0 when the rule does
// not apply (the salutation is then unchanged, unless the key matched).
int ApplySalutationRule(int kind, std::string& salutation);
// Rules 1 to 5 in order, the first with a count of 1 or more wins; else ANREDELEER.
std::string PersonalSalutation();

// The placeholder expansion of the document texts, in address mode (values from the last row of
// the address result lists, none from a document); the document code installs it. Without one
// nothing is replaced.
using PlaceholderExpander = int (*)(std::string& text);
void SetPlaceholderExpander(PlaceholderExpander expander);
int ExpandAddressPlaceholders(std::string& text);

}  // namespace kalvo
