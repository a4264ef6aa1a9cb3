#pragma once
// What the save, the loader and the overview need of the multi-user link: document locks, the
// notices to the other workstations and the lock marks in the overview. On a single workstation
// every lock is granted and nothing is sent.
#include <string>

namespace kalvo {

class OverviewListCommands;

// Locks the document for this workstation; false when another one holds it or the server
// is away (shown here).
bool LockDocument(int id);
// Releases whatever document this workstation holds.
void ReleaseDocumentLock();
// A new overview row saved here (the row record) and a reloaded document (its notice); only a
// document the overview shows is announced.
void NotifyDocumentStatus(OverviewListCommands& overview, int id, const std::string& record,
                          int type);
void NotifyDocumentText(OverviewListCommands& overview, int id, const std::string& record);
// Marks the overview rows of documents locked anywhere.
void ShowAllLocks();

// This workstation is the server or a client of the multi-user link.
bool LinkedWorkstation();
// Multi-user operation: kalvo.NE in the data folder and no -N.
bool MultiUserOperation();

}  // namespace kalvo
