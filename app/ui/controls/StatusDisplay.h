#pragma once
// The main window's status line: what a command did, in the next list colour and in the event
// log, or a text alone (counters, sums, a contact line).
#include <string>

#include "app/ui/controls/WindowControls.h"

namespace kalvo {

class CColorStaticST;

class StatusDisplay {
 public:
  explicit StatusDisplay(const WindowControls& controls) : m_controls(controls) {}

  // The text in the next colour, logged with the document number.
  void Show(const std::string& text, long docNr = 0) const;
  // The text alone; a text of two lines gets the room of the status frame around it.
  void SetText(const std::string& text) const;
  // The text as it stands, the line's height untouched.
  void SetPlainText(const std::string& text) const;
  // The next list colour, the text unchanged.
  void NextColour() const;
  std::string Text() const;

 private:
  CColorStaticST* Line() const;
  const WindowControls& m_controls;
};

}  // namespace kalvo
