#pragma once
// The documents a command collects before it works through them (batch output, unsent copies,
// printing the marked documents, the dunning run): parallel arrays, entry k of each belonging to
// the k-th document.
#include <string>
#include <vector>

namespace kalvo {

struct SelectionListsRecord {
  std::vector<unsigned> a;
  std::vector<unsigned> b;
  std::vector<unsigned> c;
  std::vector<unsigned> d;
  std::vector<std::string> e;
  std::vector<unsigned> f;
  std::vector<std::string> g;
  double total = 0.0;

  // Before each collection and at every profile load.
  void RemoveAll();
};

SelectionListsRecord& SelectionLists();

}  // namespace kalvo
