// kalvopostie: sends one mail through the program's own SMTP client, as the main program asks
// for HTML mail. Started without waiting, so the outcome goes to standard error and the exit
// code: 0 sent, 1 the server refused or could not be reached, 2 bad words or no message file.
#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "messaging/PostieCommand.h"

int main(int argc, char** argv) {
  std::setlocale(LC_NUMERIC, "C");
  std::vector<std::string> args(argv + 1, argv + argc);
  kalvo::PostieRequest request;
  std::string error;
  if (!kalvo::ParsePostieArguments(args, request, error)) {
    std::fprintf(stderr,
                 "kalvopostie: %s\nUsage: kalvopostie -host:SERVER [-port:N] -from:ADDRESS "
                 "-to:ADDRESS[;ADDRESS] [-bcc:ADDRESS] -s:SUBJECT [-html] -file:MESSAGEFILE\n",
                 error.c_str());
    return 2;
  }
  int result = kalvo::RunPostie(request, error);
  if (result != 0) std::fprintf(stderr, "kalvopostie: %s\n", error.c_str());
  return result;
}
