#pragma once
// The overview's filter and search commands, the display period and the two mark-all commands.
// The type filters and the searches are tables of their own (documents/store/OverviewFilters.h):
// one member serves each table, told the command it runs for.
#include <span>

#include "app/editor/EditedDocument.h"
#include "app/ui/controls/PartCommand.h"

namespace kalvo {

class DocumentTypeCommands;
class EditorView;
class HeaderFilter;
class MailCommands;
class OverviewPart;
class OverviewRefill;
class WindowControls;

class OverviewFilterCommands {
 public:
  OverviewFilterCommands(const WindowControls& controls, OverviewPart& overview,
                         OverviewRefill& refill, EditorView& view, EditedDocument& document,
                         MailCommands& mail, DocumentTypeCommands& typeChoice)
      : m_controls(controls),
        m_overview(overview),
        m_refill(refill),
        m_view(view),
        m_document(document),
        m_mail(mail),
        m_typeChoice(typeChoice) {}
  static std::span<const PartCommand<OverviewFilterCommands>> Commands();

  void OnShowAllDocumentTypes();
  void OnShowCustomerDocuments();
  void OnShowTypesOf(int command);
  void OnSearchOf(int command);
  void OnChooseDisplayPeriod();
  void OnMarkAllPrinted();
  void OnMarkAllCopiesSent();
  // Shift+click on the invoice bitmap: the invoices, unpaid first.
  void OnUnpaidInvoicesFirst();

 private:
  void ShowFiltered(const HeaderFilter& filter);

  const WindowControls& m_controls;
  OverviewPart& m_overview;
  OverviewRefill& m_refill;
  EditorView& m_view;
  EditedDocument& m_document;
  MailCommands& m_mail;
  DocumentTypeCommands& m_typeChoice;
};

}  // namespace kalvo
