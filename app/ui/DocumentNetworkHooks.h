#pragma once
// What the save, the loader and the overview need of the multi-user link: document locks, the
// notices to the other workstations and the lock marks in the overview. The link installs its
// part; until then a single workstation is assumed (every lock granted, nothing sent).
#include <functional>
#include <string>

namespace kalvo {

class CKentoDlg;

struct DocumentNetworkSteps {
  // CKentoDlg::LockDocument: id with mode 1 locks for this workstation (false when refused, the
  // link shows why); id -1 with mode 0 releases.
  std::function<bool(CKentoDlg&, int id, int mode)> lockDocument = [](CKentoDlg&, int, int) {
    return true;
  };
  // A new overview row saved here (the row record) and a reloaded document (its notice).
  std::function<void(CKentoDlg&, int id, const std::string& record, int type)> notifyDocumentStatus =
      [](CKentoDlg&, int, const std::string&, int) {};
  std::function<void(CKentoDlg&, int id, const std::string& record)> notifyDocumentText =
      [](CKentoDlg&, int, const std::string&) {};
  // ClientTable::ShowAllLocks: marks the rows of documents locked anywhere.
  std::function<void(CKentoDlg&)> showAllLocks = [](CKentoDlg&) {};
};
DocumentNetworkSteps& DocumentNetworkHooks();

// This workstation is the server or a client of the multi-user link.
bool LinkedWorkstation();

}  // namespace kalvo
