#pragma once
// Deleting the documents marked in the overview: one with a question, several after one
// question for all; an invoice only while it is the newest. A part of the main window, reaching
// it through its overview status host.
#include <span>

#include "app/ui/overview/OverviewStatusHost.h"
#include "app/ui/controls/PartCommand.h"

namespace kalvo {

class DocumentDeletion {
 public:
  explicit DocumentDeletion(OverviewStatusHost& host) : m_host(host) {}
  static std::span<const PartCommand<DocumentDeletion>> Commands();

  void OnDeleteDocuments();

 private:
  OverviewStatusHost& m_host;
};

}  // namespace kalvo
