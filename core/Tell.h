#pragma once
// The hook a logic function tells through in the middle of a run, for a text the user must have
// read before the run goes on: the window shows it, the server logs it, a test records it. An
// empty hook says nothing.
#include <functional>
#include <string>

namespace kalvo {

using Tell = std::function<void(const std::string&)>;

}  // namespace kalvo
