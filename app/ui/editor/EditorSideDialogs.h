#pragma once
// Side dialogs of the editor: the conditions dialog (button and conditions line), the export
// of the marked addresses as CSV and the salutation-rules preview.
#include <span>

#include "app/ui/controls/PartCommand.h"

namespace kalvo {

class EditedDocument;
class SideDialogHost;

class EditorSideDialogs {
 public:
  EditorSideDialogs(SideDialogHost& host, EditedDocument& document)
      : m_host(host), m_document(document) {}
  static std::span<const PartCommand<EditorSideDialogs>> Commands();

  void OnConditions();
  void OnExportAddressesCsv();
  void OnSalutation();

 private:
  SideDialogHost& m_host;
  EditedDocument& m_document;
};

}  // namespace kalvo
