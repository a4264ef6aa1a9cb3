#pragma once
// What the overview's filter commands need of the main window: the overview and its refill,
// the editor's type and recipient, and a parent for the period dialog.
class QWidget;

namespace kalvo {

class OverviewPart;
class RecipientPart;

class OverviewFilterHost {
 public:
  virtual ~OverviewFilterHost() = default;
  virtual QWidget* Window() = 0;
  virtual OverviewPart& Overview() = 0;
  virtual void RefillOverview() = 0;
  virtual void SetDocumentType(int type) = 0;
};

}  // namespace kalvo
