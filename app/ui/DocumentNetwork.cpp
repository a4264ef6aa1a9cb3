#include "app/ui/DocumentNetwork.h"

#include "app/ui/OverviewList.h"
#include "messaging/network/MultiUserLink.h"

namespace kalvo {

bool LockDocument(int id) { return NetLink().LockDocument(id, true) != 0; }

void ReleaseDocumentLock() { NetLink().LockDocument(-1, false); }

void NotifyDocumentStatus(CKentoDlg& dlg, int id, const std::string& record, int type) {
  if (FindOverviewRow(dlg, id) >= 0) NetLink().NotifyDocumentStatus(id, record, type);
}

void NotifyDocumentText(CKentoDlg& dlg, int id, const std::string& record) {
  if (FindOverviewRow(dlg, id) >= 0) NetLink().NotifyDocumentText(id, record);
}

void ShowAllLocks() { NetLink().ShowAllLocks(); }

}  // namespace kalvo
