#pragma once
// What the overview's refill needs of the main window: the window (its first paint, and the
// context its queued steps run in), the list, the editor that follows the first row's type, the
// status line and the row selection's announcement.
#include <string>

class QWidget;

namespace kalvo {

class OverviewPart;

class OverviewRefillHost {
 public:
  virtual ~OverviewRefillHost() = default;
  virtual QWidget* Window() = 0;
  virtual OverviewPart& Overview() = 0;
  // The editor takes the type of the list's first row, unless it holds work, and shows its values.
  virtual void FollowFirstRowType(int type) = 0;
  virtual void ShowStatus(const std::string& text, long docNr) = 0;
  // The status line's text alone, its colour and the event log left as they are: the count and
  // sums shown before the list is in, which the list's own summary then tells.
  virtual void ShowStatusText(const std::string& text) = 0;
  virtual void OnOverviewItemChanged(int row) = 0;
};

}  // namespace kalvo
