#pragma once
// What the dunning run needs of the main window: a parent for its progress display, the
// overview, the editor's type, the document the letters are made from and the status line.
#include <string>

class QWidget;

namespace kalvo {

struct DocumentRecord;
class OverviewPart;

class DunningHost {
 public:
  virtual ~DunningHost() = default;
  virtual QWidget* Window() = 0;
  virtual OverviewPart& Overview() = 0;
  virtual void SetDocumentType(int type) = 0;
  virtual DocumentRecord& CurrentDocument() = 0;
  virtual void ShowStatus(const std::string& text, long docNr) = 0;
};

}  // namespace kalvo
