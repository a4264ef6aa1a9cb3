#pragma once
// Side dialogs of the editor: the conditions dialog (button and conditions line), the export
// of the marked addresses as CSV and the salutation-rules preview.
#include <span>

#include "app/ui/PartCommand.h"

namespace kalvo {

class SideDialogHost;

class EditorSideDialogs {
 public:
  explicit EditorSideDialogs(SideDialogHost& host) : m_host(host) {}
  static std::span<const PartCommand<EditorSideDialogs>> Commands();

  void OnConditions();
  void OnExportAddressesCsv();
  void OnSalutation();

 private:
  SideDialogHost& m_host;
};

}  // namespace kalvo
