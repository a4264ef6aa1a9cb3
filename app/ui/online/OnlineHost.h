#pragma once
// What the online and update commands need of the main window: the window the agreement opens
// over, its recipient's address for the street map, and the end without questions that
// kalvoupd's exit command takes.
#include <string>

class QWidget;

namespace kalvo {

class OnlineHost {
 public:
  virtual ~OnlineHost() = default;
  virtual QWidget* Window() = 0;
  // The edits into the window's values.
  virtual void TakeEdits() = 0;
  // The country combo's text: the chosen entry's, or what was typed over it.
  virtual std::string CountryText() const = 0;
  virtual void CloseWithoutAsking() = 0;
};

}  // namespace kalvo
