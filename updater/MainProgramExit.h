#pragma once
// The running main window is reached through its per-user local socket: one request line, one
// answer line once its handler has run.
#include <string>

namespace kalvoupd {

constexpr int ID_APP_EXIT = 57665;

// The main window's channel: per user; KALVO_INSTANCE_CHANNEL overrides it (tests).
std::string InstanceChannelName();

// Sends the exit command and waits until the main window has carried it out (or has gone);
// false when no main window was running.
bool CloseMainProgram(const std::string& channel);

}  // namespace kalvoupd
