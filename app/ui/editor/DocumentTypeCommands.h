#pragma once
// The document-type commands of the main window: the type entries of the menu and the type
// pictures, the type menu at the title, and the third dunning stage of a double click.
#include <span>

#include "app/ui/controls/PartCommand.h"

namespace kalvo {

class EditorView;
class OverviewRefill;
class WindowCommands;
class WindowControls;

class DocumentTypeCommands {
 public:
  DocumentTypeCommands(const WindowControls& controls, const WindowCommands& commands,
                       EditorView& view, OverviewRefill& refill)
      : m_controls(controls), m_commands(commands), m_view(view), m_refill(refill) {}
  static std::span<const PartCommand<DocumentTypeCommands>> Commands();

  void OnTypeInvoice();
  void OnTypeProforma();
  void OnTypeOffer();
  void OnTypeOrderConfirmation();
  void OnTypeDeliveryNote();
  void OnTypeEstimate();
  void OnTypeReceipt();
  void OnTypeLetter();
  void OnTypeEmail();
  void OnTypeSms();
  void OnTypeDunning1();
  void OnTypeDunning2();
  void OnTypeDunningManual();
  void SetTypeDunning3();
  void ShowDocumentTypeMenu();  // popup 154 at the title

 private:
  void Choose(int type);

  const WindowControls& m_controls;
  const WindowCommands& m_commands;
  EditorView& m_view;
  OverviewRefill& m_refill;
};

}  // namespace kalvo
