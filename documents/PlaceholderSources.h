#pragma once
// Where the placeholders of the program's texts take their values from beyond the document: the
// last row of the address search results (address mode, the personal salutation) and the
// country table (the country name of "!!LAND"); and the expansion the salutation rules run.
namespace kalvo {

// Installs the three for the running program.
void InstallPlaceholderSources();

}  // namespace kalvo
