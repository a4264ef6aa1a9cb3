#pragma once
// The overview's filter and search commands, the display period and marking all as printed.
// The type filters and the searches are tables of their own (documents/store/OverviewFilters.h):
// one member serves each table, told the command it runs for.
#include <QObject>
#include <span>

#include "app/editor/EditedDocument.h"
#include "app/ui/controls/PartCommand.h"

namespace kalvo {

class HeaderFilter;
class OverviewPart;
class OverviewRefill;
class WindowControls;

// The overview of every type in the display period, as the command and a change of all rows show
// it.
void ShowAllDocumentTypes(OverviewPart& overview, OverviewRefill& refill);

class OverviewFilterCommands : public QObject {
  Q_OBJECT

 public:
  OverviewFilterCommands(const WindowControls& controls, OverviewPart& overview,
                         OverviewRefill& refill, EditedDocument& document)
      : m_controls(controls), m_overview(overview), m_refill(refill), m_document(document) {}
  static std::span<const PartCommand<OverviewFilterCommands>> Commands();

  void OnShowAllDocumentTypes();
  void OnShowCustomerDocuments();
  void OnShowTypesOf(int command);
  void OnSearchOf(int command);
  void OnChooseDisplayPeriod();
  void OnMarkAllPrinted();
  // Shift+click on the invoice bitmap: the invoices, unpaid first.
  void OnUnpaidInvoicesFirst();

 signals:
  // The editor is to show this document type with the filter of its command.
  void documentTypeWanted(int type);
  // The editor is to take the invoice type, as its type command does.
  void invoiceTypeWanted();

 private:
  void ShowFiltered(const HeaderFilter& filter);

  const WindowControls& m_controls;
  OverviewPart& m_overview;
  OverviewRefill& m_refill;
  EditedDocument& m_document;
};

}  // namespace kalvo
