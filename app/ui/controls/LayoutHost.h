#pragma once
// What the window's arrangements need of the main window: its controls by id and the type of
// the document in its editor.
class QWidget;

namespace kalvo {

class LayoutHost {
 public:
  virtual ~LayoutHost() = default;
  virtual QWidget* Control(int id) const = 0;
};

}  // namespace kalvo
