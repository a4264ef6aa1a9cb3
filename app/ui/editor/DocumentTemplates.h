#pragma once
// Opening a document template into the editor: a customer's numbered template (the serial save
// and the address selection), the -G file of the automation, or one the user picks, also from
// the templates' backup folder; saving the editor's document as a template, and deleting one.
// A part of the main window, reaching it through its template host.
#include <span>
#include <string>
#include <vector>

#include "app/editor/EditedDocument.h"
#include "app/ui/controls/PartCommand.h"
#include "app/ui/editor/TemplateHost.h"

namespace kalvo {

class DocumentTemplates {
 public:
  DocumentTemplates(TemplateHost& host, EditedDocument& document)
      : m_host(host), m_document(document) {}
  static std::span<const PartCommand<DocumentTemplates>> Commands();

  void OnOpenTemplate();
  void OnOpenTemplateFromBackup();
  // The editor's document as a template: the -G run's name, else one the user picks; nothing
  // after a save that stored one document per marked address.
  void OnSaveTemplate();
  void OnDeleteTemplate();
  // What the last save stored: one document, or one per marked address.
  void NoteSave(bool singleAddress) { m_singleAddressSave = singleAddress; }
  // Loads "VORLAGE<number>.QZ<letter>" without asking; false (after the message) when it does
  // not exist, which ends a serial save.
  bool OpenTemplateNumber(int number);
  // Fills the editor from a template file; false when it was unreadable or gave nothing.
  bool OpenTemplateFile(const std::string& path);
  // The lines a template of the current document is written as; none for a type without
  // templates.
  std::vector<std::string> TemplateLines();

 private:
  // Where a template is opened from: a customer's number (> 0) opens it without asking, else
  // the user picks one in the templates' folder or in their backup folder.
  struct Request {
    int number = 0;
    bool fromBackup = false;
  };
  // False only when a numbered template does not exist.
  bool Open(const Request& request);
  void ApplyItems(const DocumentTemplate& t);

  TemplateHost& m_host;

  EditedDocument& m_document;
  bool m_singleAddressSave = true;
};

}  // namespace kalvo
