#pragma once
// What a logic function that can fail hands up to the command that called it: success, or the
// text the user is to be told and the kind of failure. The function logs what it must and
// shows nothing; the command at the top shows the text where the function used to, and an
// unattended run reads the same value.
#include <string>

namespace kalvo {

enum class FailureKind {
  None,
  Unreachable,  // the data source could not be opened
  Locked,       // another workstation held the store longer than the wait
  Statement,    // a statement failed; the text names it
  Refused,      // the input or a setting does not allow it; the text says what to change
  NotFound,     // what was asked for is not there (no document selected or read)
  Device,       // a printer, a file or the mail did not take the output
};

class [[nodiscard]] Outcome {
 public:
  Outcome() = default;  // success
  static Outcome Failed(FailureKind kind, std::string message) { return Outcome(kind, std::move(message)); }

  bool Ok() const { return m_kind == FailureKind::None; }
  FailureKind Kind() const { return m_kind; }
  const std::string& Message() const { return m_message; }

 private:
  Outcome(FailureKind kind, std::string message) : m_kind(kind), m_message(std::move(message)) {}
  FailureKind m_kind = FailureKind::None;
  std::string m_message;
};

// A failure's text in the program's message box; nothing for success.
void ShowFailure(const Outcome& outcome);

}  // namespace kalvo
