#include "app/ui/overview/DocumentNetwork.h"

#include "app/ui/overview/OverviewListCommands.h"
#include "core/Outcome.h"
#include "messaging/WorkstationIdentity.h"
#include "messaging/network/MultiUserLink.h"

namespace kalvo {

bool LockDocument(int id) {
  const LockAnswer answer = NetLink().LockDocument(id);
  ShowFailure(answer.refusal);
  return answer.result != 0;
}

void ReleaseDocumentLock() { (void)NetLink().LockDocument(-1); }

void NotifyDocumentStatus(OverviewListCommands& overview, int id, const std::string& record,
                          int type) {
  if (overview.FindRow(id) >= 0) NetLink().NotifyDocumentStatus(id, record, type);
}

void NotifyDocumentText(OverviewListCommands& overview, int id, const std::string& record) {
  if (overview.FindRow(id) >= 0) NetLink().NotifyDocumentText(id, record);
}

void ShowAllLocks() { NetLink().ShowAllLocks(); }

bool LinkedWorkstation() { return Net().networkRole == 1 || Net().networkRole == 2; }

// The switch the program start decided from kalvo.NE in its start folder, which need not be the
// shared data folder.
bool MultiUserOperation() { return Net().multiUserOn; }

}  // namespace kalvo
