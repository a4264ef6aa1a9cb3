#pragma once
// Ending the program at once, without its usual shutdown (a dBASE table that cannot be created
// or opened). Tests install ProgramServices that record the call, and then the caller goes on
// with its failure result.

namespace kalvo {

void EndProgramAtOnce(int exitCode = 1);

}  // namespace kalvo
