#pragma once
// Whether the machine reports a way into the network. Tests replace the answer.
#include <functional>

namespace kalvo {

// False only when the system says there is no connection: an unknown state counts as
// connected, so a machine without a network service is never held back.
bool InternetConnected();

// Replaces what the system reports (tests); an empty function returns to the system.
void SetInternetConnectionProbe(std::function<bool()> probe);

}  // namespace kalvo
