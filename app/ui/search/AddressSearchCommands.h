#pragma once
// The address search commands of the main dialog: the search with the term of the search edit, the
// full address list, the two sample queries, and the look-up by customer number that the Enter
// key in the contact line runs. Each fills the selection list with the hits and takes a single
// hit into the recipient block. A part of the main window over its edits, its search term, its
// selection list and status line; the recipient block follows its signal.
#include <QObject>
#include <span>
#include <string>

#include "app/ui/controls/PartCommand.h"
#include "data/AddressSearch.h"

class QTreeWidget;

namespace kalvo {

class EditExchange;
class SearchFieldCommands;
class StatusDisplay;
class WindowControls;
struct WindowTexts;

class AddressSearchCommands : public QObject {
  Q_OBJECT
 public:
  // texts: the window's search term, which the searches read and put back.
  AddressSearchCommands(const WindowControls& controls, const StatusDisplay& status,
                        const EditExchange& exchange, WindowTexts& texts,
                        SearchFieldCommands& searchFields)
      : m_controls(controls),
        m_status(status),
        m_exchange(exchange),
        m_texts(texts),
        m_searchFields(searchFields) {}
  static std::span<const PartCommand<AddressSearchCommands>> Commands();

  void OnSearchAddress() { Search({}); }
  void OnShowAllAddresses();
  void OnShowSampleAddressesL();
  void OnShowSampleAddressesR();

  // The search with the current search field and the term of the search edit (or a program
  // condition), then the selection list, the count line and a single hit taken into the
  // recipient block.
  void Search(const ProgramCondition& condition);
  // Runs one search with the search field and term set for it, then puts both back. The
  // caller's switches stay as they are.
  void SearchWith(const std::string& field, const std::string& term,
                  const ProgramCondition& condition = {});
  // The look-up by customer number that Enter in the contact line runs: the number (the
  // caller has cut a scanned EAN-13 to its first 12 digits) searched in the ODBCKUNDENNUMMER
  // column, then the address hint; search field and term are put back afterwards.
  void SearchByCustomerNumber(const std::string& number);

 signals:
  // A single hit: row r of the address results goes into the recipient block.
  void addressFound(int row);

 private:
  void ShowSampleAddresses(const std::string& fileName);
  QTreeWidget* SelectionList() const;

  const WindowControls& m_controls;
  const StatusDisplay& m_status;
  const EditExchange& m_exchange;
  WindowTexts& m_texts;
  SearchFieldCommands& m_searchFields;
};

}  // namespace kalvo
