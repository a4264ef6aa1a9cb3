#pragma once
// The running main window is reached through its per-user local socket: one request line, one
// answer line once its handler has run.
#include <string>

namespace kalvoupd {

constexpr int ID_APP_EXIT = 57665;
// How long the program may take to end after it has taken the exit command.
constexpr int kMainProgramEndWaitMs = 60000;

// The main window's channel: per user; KALVO_INSTANCE_CHANNEL overrides it (tests).
std::string InstanceChannelName();

// Sends the exit command, waits until the main window has carried it out and then (bounded)
// until the program has ended; false when no main window was running.
bool CloseMainProgram(const std::string& channel);

}  // namespace kalvoupd
