#pragma once
// Choosing the address search field in the selection list, listing the product table's columns,
// the caption of the search-field button and the hint beside the list. A part of the main
// window over its controls.
#include <span>
#include <string>
#include <vector>

#include "app/ui/controls/PartCommand.h"
#include "app/ui/controls/WindowControls.h"

namespace kalvo {

class SearchFieldCommands {
 public:
  explicit SearchFieldCommands(const WindowControls& controls) : m_controls(controls) {}
  static std::span<const PartCommand<SearchFieldCommands>> Commands();

  void OnChooseSearchField();
  void OnShowProductDbFields();
  // The search-field button shows the search field (seven characters, "..." when longer).
  void UpdateSearchFieldButton();
  // The hint text beside the list (TipsText) for a list mode (1, 3, 4, -1; anything else empties it).
  void ShowListHint(int mode);

 private:
  void FillColumnNames(const std::vector<std::string>& names) const;
  const WindowControls& m_controls;
};

}  // namespace kalvo
