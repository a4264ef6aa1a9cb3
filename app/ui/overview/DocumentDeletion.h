#pragma once
// Deleting the documents marked in the overview: one with a question, several after one
// question for all; an invoice only while it is the newest.
#include <span>

#include "app/ui/controls/PartCommand.h"

namespace kalvo {

class OverviewListCommands;
class OverviewPart;
class WindowCommands;
struct DocumentRecord;

class DocumentDeletion {
 public:
  // current: the document a deletion loads each marked one into.
  DocumentDeletion(const WindowCommands& commands, OverviewPart& overview,
                   OverviewListCommands& list, DocumentRecord& current)
      : m_commands(commands), m_overview(overview), m_list(list), m_current(current) {}
  static std::span<const PartCommand<DocumentDeletion>> Commands();

  void OnDeleteDocuments();

 private:
  const WindowCommands& m_commands;
  OverviewPart& m_overview;
  OverviewListCommands& m_list;
  DocumentRecord& m_current;
};

}  // namespace kalvo
