#pragma once
// The hosts of the main window's command groups, answered by the window's fields and controls:
// one object serves each group's interface.
#include <memory>

#include "app/ui/MailHost.h"
#include "app/ui/MailJobServer.h"
#include "app/ui/OutputHost.h"
#include "app/ui/ReportHost.h"

namespace kalvo {

class CKentoDlg;

class WindowHosts {
 public:
  virtual ~WindowHosts() = default;
  virtual OutputHost& Output() = 0;
  virtual MailHost& Mail() = 0;
  virtual MailJobHost& MailJob() = 0;
  virtual ReportHost& Reports() = 0;
};

std::unique_ptr<WindowHosts> MakeWindowHosts(CKentoDlg& dlg);

}  // namespace kalvo
