#pragma once
// The records that live for the program's whole run: the core's are held by one owner here
// (core/ProgramRecords.h), each higher library's by one of its own that registers its reset.
// ResetAllGlobals() puts all of them back into their start state (tests).
#include <string>
#include <vector>

namespace kalvo {

// Each owner registers how to reset its records; returns true so it can initialise a static.
bool RegisterGlobalReset(void (*reset)());
void ResetAllGlobals();

// Paths, names and mail ports of the run, set by the start-up.
struct RunPaths {
  std::string dataFolder;     // with trailing "/"
  std::string programFolder;  // folder of the kalvo program, trailing "/"
  std::string workstationId = "kalvotmp.db";
  std::string computerName;
  std::string currentConfigPath;
  std::string logTableName;
  std::string valueTableName;
  std::string sqlLogPath;
  std::string configLockPath;
  std::string inUseMarkerPath;
  std::string docDataFolder;        // DataFolder + "DocData/"
  std::string sqlQueryFolder;       // DataFolder + "Sql/"
  std::string templateFolder;       // DataFolder + "Vorlagen/"
  std::string encryptedCopyFolder;  // DataFolder + "Data/"
  std::string updateFolder;         // DataFolder + "Update/"
  std::string postieProgramPath;
  std::string serverFolder;         // DataFolder + "Server/" (mail-job server mode)
  std::string serverClientsFolder;  // DataFolder + "Server/Kunden/"
  // The ports the program's own mail clients reach their servers on: SMTP for every mail it
  // sends itself, POP3 for the mail-job server's mailbox. The protocols' own unless the start-up
  // takes others from the environment (tests of the whole program); tests point them at theirs.
  int smtpPort = 25;
  int pop3Port = 110;
};
RunPaths& Paths();

// Program-wide values that several subjects read and the output and dunning code set.
struct RunState {
  int lastAssignedDocumentNumber = 0;
  int serverClientNumber = 0;         // mail-job account being worked for, 0 none
  int loadedAccount = -1;             // mail-job account whose standard.cfg is the loaded profile
  bool accountReloadPending = false;  // its profile was handed over anew: load before printing
  // Printers of the roles, kept per workstation and profile in the value table.
  std::string printer1Name;  // standard documents (A4)
  std::string printer2Name;  // forms with payment slip
  std::string printer3Name;  // labels
  std::string printer4Name;  // e-mail with PDF attachment
  std::string printer5Name;  // PDF copy of documents
  std::string printer7Name;  // fax
  bool invertYAxis = false;  // the page renderer's axis sign
  int autoTemplateSave = 0;
  std::string autoTemplateBasePath;
  int manualDunningStage = 0;  // of the document in the editor: 0 none, 1 first, 2 second
  unsigned nextRowColourToggle = 0;
  int todayDate = 0;
  int nowTime = 0;
  int duplexPrinting = 0;  // the duplex switch of the value table; read by the pagination
};
RunState& State();

// Commands posted to the main window from logic code (through the installed ProgramServices).
void PostMainCommand(int commandId);

}  // namespace kalvo
