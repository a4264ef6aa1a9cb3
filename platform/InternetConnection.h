#pragma once
// Whether the machine reports a way into the network. Tests replace the answer.

namespace kalvo {

// False only when the system says there is no connection: an unknown state counts as
// connected, so a machine without a network service is never held back.
bool InternetConnected();

// The test seam: replaces what the system reports; nullptr returns to the system. It stays here
// rather than in the program's services because the platform layer sits below them.
using ConnectionProbe = bool (*)();
void SetInternetConnectionProbe(ConnectionProbe probe);

}  // namespace kalvo
