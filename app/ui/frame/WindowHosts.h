#pragma once
// The hosts of the main window's command groups, answered by the window's fields and controls:
// one object serves each group's interface.
#include <memory>

#include "app/ui/mail/MailJobServer.h"

namespace kalvo {

class CKentoDlg;

class WindowHosts {
 public:
  virtual ~WindowHosts() = default;
  virtual MailJobHost& MailJob() = 0;
};

std::unique_ptr<WindowHosts> MakeWindowHosts(CKentoDlg& dlg);

}  // namespace kalvo
