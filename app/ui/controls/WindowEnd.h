#pragma once
// Whether the main window's end asks its questions: a program ended by command, signal or update
// ends without them.
namespace kalvo {

class WindowEnd {
 public:
  void CloseWithoutAsking() { m_withoutAsking = true; }
  bool ClosingWithoutAsking() const { return m_withoutAsking; }

 private:
  bool m_withoutAsking = false;
};

}  // namespace kalvo
