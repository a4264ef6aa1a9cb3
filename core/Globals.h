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
  std::string DataFolder;       // with trailing "/"
  std::string ProgramFolder;    // folder of the kalvo program, trailing "/"
  std::string WorkstationId = "kalvotmp.db";
  std::string ComputerName;
  std::string CurrentConfigPath;
  std::string LogTableName;
  std::string ValueTableName;
  std::string SqlLogPath;
  std::string ConfigLockPath;
  std::string InUseMarkerPath;
  std::string DocDataFolder;        // DataFolder + "DocData/"
  std::string SqlQueryFolder;       // DataFolder + "Sql/"
  std::string TemplateFolder;       // DataFolder + "Vorlagen/"
  std::string EncryptedCopyFolder;  // DataFolder + "Data/"
  std::string UpdateFolder;         // DataFolder + "Update/"
  std::string PostieProgramPath;
  std::string ServerFolder;         // DataFolder + "Server/" (mail-job server mode)
  std::string ServerClientsFolder;  // DataFolder + "Server/Kunden/"
  // The ports the program's own mail clients reach their servers on: SMTP for every mail it
  // sends itself, POP3 for the mail-job server's mailbox. The protocols' own unless the start-up
  // takes others from the environment (tests of the whole program); tests point them at theirs.
  int SmtpPort = 25;
  int Pop3Port = 110;
};
RunPaths& Paths();

// Program-wide values that several subjects read and the output and dunning code set.
struct RunState {
  int LastAssignedDocumentNumber = 0;
  int ServerClientNumber = 0;   // mail-job account being worked for, 0 none
  int LoadedAccount = -1;       // mail-job account whose standard.cfg is the loaded profile
  bool AccountReloadPending = false;  // its profile was handed over anew: load before printing
  // Printers of the roles, kept per workstation and profile in the value table.
  std::string Printer1Name;  // standard documents (A4)
  std::string Printer2Name;  // forms with payment slip
  std::string Printer3Name;  // labels
  std::string Printer4Name;  // e-mail with PDF attachment
  std::string Printer5Name;  // PDF copy of documents
  std::string Printer7Name;  // fax
  bool InvertYAxis = false;     // the page renderer's axis sign
  int AutoTemplateSave = 0;
  std::string AutoTemplateBasePath;
  int ManualDunningStage = 0;   // of the document in the editor: 0 none, 1 first, 2 second
  unsigned NextRowColourToggle = 0;
  int TodayDate = 0;
  int NowTime = 0;
  int DuplexPrinting = 0;       // the duplex switch of the value table; read by the pagination
};
RunState& State();

// Commands posted to the main window from logic code (through the installed ProgramServices).
void PostMainCommand(int commandId);

}  // namespace kalvo
