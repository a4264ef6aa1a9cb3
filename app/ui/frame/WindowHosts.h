#pragma once
// The hosts of the main window's command groups, answered by the window's fields and controls:
// one object serves each group's interface.
#include <memory>

#include "app/ui/editor/EditorWiringHost.h"
#include "app/ui/itemgrid/ProductLineHost.h"
#include "app/ui/mail/MailJobServer.h"
#include "app/ui/network/NetworkHost.h"
#include "app/ui/search/AddressSearchHost.h"
#include "app/ui/search/ProductSearchHost.h"
#include "app/ui/search/SelectionListHost.h"

namespace kalvo {

class CKentoDlg;

class WindowHosts {
 public:
  virtual ~WindowHosts() = default;
  virtual MailJobHost& MailJob() = 0;
  virtual AddressSearchHost& AddressSearch() = 0;
  virtual ProductSearchHost& ProductSearch() = 0;
  virtual NetworkHost& Network() = 0;
  virtual ProductLineHost& ProductLine() = 0;
  virtual SelectionListHost& SelectionListActions() = 0;
  virtual EditorWiringHost& EditorInput() = 0;
};

std::unique_ptr<WindowHosts> MakeWindowHosts(CKentoDlg& dlg);

}  // namespace kalvo
