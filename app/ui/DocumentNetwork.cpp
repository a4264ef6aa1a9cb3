/*
 * Passes the editor's lock requests and change notices on to the multi-user link and tells from
 * the configured role whether this workstation is linked.
 */
#include "app/ui/DocumentNetwork.h"

#include "app/ui/OverviewListCommands.h"
#include "messaging/WorkstationIdentity.h"
#include "messaging/network/MultiUserLink.h"

namespace kalvo {

bool LockDocument(int id) { return NetLink().LockDocument(id, true) != 0; }

void ReleaseDocumentLock() { NetLink().LockDocument(-1, false); }

void NotifyDocumentStatus(OverviewListCommands& overview, int id, const std::string& record, int type) {
  // A negative row means the overview does not hold the document; no notice is sent then.
  if (overview.FindRow(id) >= 0) NetLink().NotifyDocumentStatus(id, record, type);
}

void NotifyDocumentText(OverviewListCommands& overview, int id, const std::string& record) {
  if (overview.FindRow(id) >= 0) NetLink().NotifyDocumentText(id, record);
}

void ShowAllLocks() { NetLink().ShowAllLocks(); }

bool LinkedWorkstation() { return Net().NetworkRole == 1 || Net().NetworkRole == 2; }

}  // namespace kalvo
