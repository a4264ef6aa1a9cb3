#pragma once
// Ending the program at once, without its usual shutdown (a dBASE table that cannot be created
// or opened). The application may install its own way out; tests install one that records the
// call, and then the caller goes on with its failure result.
#include <functional>

namespace kalvo {

void SetProgramEndHandler(std::function<void(int exitCode)> handler);  // empty: std::exit
void EndProgramAtOnce(int exitCode = 1);

}  // namespace kalvo
