// Build tool: the start profile and its text files are kept in the repository as UTF-8; the
// program reads them as Windows-1252 with CR LF line ends, as every file it writes itself.
//   kalvo_start_text INPUT OUTPUT
// A character the code page lacks fails the build instead of turning into "?" on paper.
#include <cstdio>
#include <string>

#include "platform/Cp1252.h"
#include "platform/Files.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: kalvo_start_text INPUT OUTPUT\n");
    return 2;
  }
  const auto text = kalvo::ReadFileBytes(argv[1]);
  if (!text) {
    std::fprintf(stderr, "kalvo_start_text: cannot read %s\n", argv[1]);
    return 1;
  }
  if (kalvo::Cp1252ToUtf8(kalvo::Utf8ToCp1252(*text)) != *text) {
    std::fprintf(stderr, "kalvo_start_text: %s holds text that Windows-1252 cannot write\n",
                 argv[1]);
    return 1;
  }
  if (!kalvo::WriteCp1252LinesAtomic(argv[2], kalvo::SplitLines(*text))) {
    std::fprintf(stderr, "kalvo_start_text: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
