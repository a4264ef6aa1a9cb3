#pragma once
// The overview's filter and search commands, the display period and the two mark-all commands.
// The type filters and the searches are tables of their own (documents/store/OverviewFilters.h):
// one member serves each table, told the command it runs for.
#include <span>

#include "app/editor/EditedDocument.h"
#include "app/ui/controls/PartCommand.h"

namespace kalvo {

class DocumentTypeCommands;
class MailCommands;
class OverviewFilterHost;
class HeaderFilter;

class OverviewFilterCommands {
 public:
  OverviewFilterCommands(OverviewFilterHost& host, EditedDocument& document, MailCommands& mail,
                         DocumentTypeCommands& typeChoice)
      : m_host(host), m_document(document), m_mail(mail), m_typeChoice(typeChoice) {}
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

  OverviewFilterHost& m_host;

  EditedDocument& m_document;
  MailCommands& m_mail;
  DocumentTypeCommands& m_typeChoice;
};

}  // namespace kalvo
