#pragma once
// The documents a command collects before it works through them (batch output, unsent copies,
// printing the marked documents, the dunning run): parallel arrays, entry k of each belonging to
// the k-th document.
#include <string>
#include <vector>

namespace kalvo {

struct SelectionListsRecord {
  std::vector<unsigned> m_arrA;
  std::vector<unsigned> m_arrB;
  std::vector<unsigned> m_arrC;
  std::vector<unsigned> m_arrD;
  std::vector<std::string> m_arrE;
  std::vector<unsigned> m_arrF;
  std::vector<std::string> m_arrG;
  double m_dTotal = 0.0;

  // Before each collection and at every profile load.
  void RemoveAll();
};

SelectionListsRecord& SelectionLists();

}  // namespace kalvo
