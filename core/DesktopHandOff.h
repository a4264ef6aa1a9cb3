#pragma once
// Files and addresses handed to the desktop: DATEIOEFFNER (xdg-open unless the profile names
// another program) opens them. When that program is missing or ends with an error, the user is
// told what failed and what to do; a file is named by its path, so it can still be found.
#include <string>

#include "core/Tell.h"
#include "platform/Process.h"

namespace kalvo {

// How long a hand-off is watched for an error before the command goes on; a program still
// running then is watched on, off the window's thread, for kHandOffLaterMs, and a failure that
// comes in that time is told all the same.
constexpr int kHandOffWatchMs = 2000;
constexpr int kHandOffLaterMs = 60000;

// Why program did not take what it was given ("ist nicht installiert ...", "hat mit dem
// Fehlercode 3 geendet"); empty when it did.
std::string HandOffFailure(const ProcessResult& result);

// The desktop shows a file; false, with a message naming the file told, when it could not (a
// later failure is told when it comes).
[[nodiscard]] bool OpenFileWithDesktop(const std::string& path, const Tell& tell);

// The desktop opens an address (web, tel:); false, with a message told, when it could not.
// failed opens the message ("Es ist nicht möglich diese Nummer zu wählen!"), advice ends it.
[[nodiscard]] bool OpenAddressWithDesktop(const std::string& address, const std::string& failed,
                                          const std::string& advice, const Tell& tell);

}  // namespace kalvo
