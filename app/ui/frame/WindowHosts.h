#pragma once
// The hosts of the main window's command groups, answered by the window's fields and controls:
// one object serves each group's interface.
#include <memory>

#include "app/ui/automation/AutomationHost.h"
#include "app/ui/editor/EditorWiringHost.h"
#include "app/ui/mail/MailHost.h"
#include "app/ui/mail/MailJobServer.h"
#include "app/ui/mail/SmsHost.h"
#include "app/ui/online/OnlineHost.h"
#include "app/ui/output/DunningHost.h"
#include "app/ui/output/OutputHost.h"
#include "app/ui/reports/ReportHost.h"
#include "app/ui/settings/SettingsHost.h"

namespace kalvo {

class CKentoDlg;

class WindowHosts {
 public:
  virtual ~WindowHosts() = default;
  virtual OutputHost& Output() = 0;
  virtual MailHost& Mail() = 0;
  virtual MailJobHost& MailJob() = 0;
  virtual ReportHost& Reports() = 0;
  virtual SettingsHost& Settings() = 0;
  virtual OnlineHost& Online() = 0;
  virtual AutomationHost& AutomaticRuns() = 0;
  virtual SmsHost& SmsDocuments() = 0;
  virtual EditorWiringHost& EditorInput() = 0;
  virtual DunningHost& Dunnings() = 0;
};

std::unique_ptr<WindowHosts> MakeWindowHosts(CKentoDlg& dlg);

}  // namespace kalvo
