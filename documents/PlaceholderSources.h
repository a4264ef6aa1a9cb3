#pragma once
// Where the placeholders of the program's texts take their values from beyond the document: the
// last row of the address search results (address mode, the personal salutation); and the
// expansion the salutation rules run.
namespace kalvo {

// Installs the two for the running program.
void InstallPlaceholderSources();

}  // namespace kalvo
