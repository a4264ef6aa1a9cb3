#pragma once
// The values the command line sets; read all over the program.
#include <string>

namespace kalvo {

struct ProgramOptions {
  int networkAdapterIndex = -1;        // -C
  std::string commandFilePath;         // -D
  int exitAfterAutomation = 0;         // -E
  int usePdfComponent = 1;             // -F sets 0
  int autoDocumentCustomerNumber = 0;  // -G<n>;<file>
  std::string autoDocumentTemplatePath;
  int useHostName = 1;                // -H sets 0
  int skipInstanceCheck = 0;          // -I<n>
  int profileIndex = 0;               // -K<n>
  std::string profilePathArgument;    // -K<file>
  int printAfterAutomation = 0;       // -L, and -G
  int multiUserDisabled = 0;          // -N
  int detectOperatingSystem = 1;      // -O sets 0
  std::string letterCommandArgument;  // -P
  int mailJobServerMode = 0;          // -S
  int serverAccountArgument = 0;      // -S<n>
  int showNetworkAddresses = 0;       // -T
  int plainTransferCopies = 0;        // -V
};

ProgramOptions& Options();

}  // namespace kalvo
