#pragma once
// The values the command line sets; read all over the program.
#include <string>

namespace kalvo {

struct ProgramOptions {
  int NetworkAdapterIndex = -1;         // -C
  std::string CommandFilePath;          // -D
  int ExitAfterAutomation = 0;          // -E
  int UsePdfComponent = 1;              // -F sets 0
  int AutoDocumentCustomerNumber = 0;   // -G<n>;<file>
  std::string AutoDocumentTemplatePath;
  int UseHostName = 1;                  // -H sets 0
  int SkipInstanceCheck = 0;            // -I<n>
  int ProfileIndex = 0;                 // -K<n>
  std::string ProfilePathArgument;      // -K<file>
  int PrintAfterAutomation = 0;         // -L, and -G
  int MultiUserDisabled = 0;            // -N
  int DetectOperatingSystem = 1;        // -O sets 0
  std::string LetterCommandArgument;    // -P
  int MailJobServerMode = 0;            // -S
  int ServerAccountArgument = 0;        // -S<n>
  int ShowNetworkAddresses = 0;         // -T
  int PlainTransferCopies = 0;          // -V
};

ProgramOptions& Options();

}  // namespace kalvo
