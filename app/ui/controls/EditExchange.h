#pragma once
// The main window's edits exchanged with the values they show: each block (the window's own
// texts, the document's, the totals, the recipient) adds its step once, and a part takes what was
// typed before it reads the values, or shows what it changed.
#include <functional>
#include <vector>

namespace kalvo {

class EditExchange {
 public:
  using Step = std::function<void(bool fromControls)>;
  void Add(Step step) { m_steps.push_back(std::move(step)); }
  // The controls into the values.
  void Take() const { Run(true); }
  // The values into the controls.
  void Show() const { Run(false); }

 private:
  void Run(bool fromControls) const {
    for (const Step& step : m_steps) step(fromControls);
  }
  std::vector<Step> m_steps;
};

}  // namespace kalvo
