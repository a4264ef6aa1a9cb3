/*
 * Starts the configured opener with the target as its argument and turns a failure into a German
 * message. Both public functions build a closure for their message and pass it to TryOpen, which
 * uses it for late failures, while an early one comes back as text and is told directly. A return
 * of true therefore means only that no failure has shown so far; tell may still be called
 * afterwards.
 */
#include "core/DesktopHandOff.h"

#include <functional>

#include "core/config/ConfigValues.h"

namespace kalvo {
namespace {

std::string OpenerFailure(const std::string& opener, const std::string& failure) {
  return "Das Programm zum Öffnen '" + opener + "' (DATEIOEFFNER) " + failure + ".";
}

// The program and its failure, or empty when it took the target so far. An opener still running
// after the first watch (xdg-open looking for a viewer) is watched on; tell gets its failure
// when it comes later.
std::string TryOpen(const std::string& target, std::function<void(const std::string&)> tell) {
  const std::string& opener = Config().DATEIOEFFNER;
  if (opener.empty()) return OpenerFailure(opener, "ist nicht eingestellt");
  // The callback holds copies of opener and tell because it can run after this function has
  // returned.
  const std::string failure = HandOffFailure(StartProcessWatched(
      opener, {target}, kHandOffWatchMs, kHandOffLaterMs,
      [opener, tell](const ProcessResult& r) { tell(OpenerFailure(opener, HandOffFailure(r))); }));
  return failure.empty() ? std::string() : OpenerFailure(opener, failure);
}

}  // namespace

std::string HandOffFailure(const ProcessResult& r) {
  if (!r.started) return "ist nicht installiert oder kann nicht gestartet werden";
  // A timeout means the program was still running when the watch ended, which counts as success.
  // It is tested before the exit code, which has no meaning yet.
  if (r.timedOut || r.exitCode == 0) return {};
  if (r.exitCode < 0) return "wurde abgebrochen";
  return "hat mit dem Fehlercode " + std::to_string(r.exitCode) + " geendet";
}

bool OpenFileWithDesktop(const std::string& path, const Tell& tell) {
  // Captured by value, since a late failure needs path and tell after the caller's have gone. An
  // empty tell is allowed and drops the message.
  auto said = [path, tell](const std::string& failure) {
    if (tell)
      tell("Die Datei\n\n" + path + "\n\nkonnte nicht angezeigt werden. " + failure +
           "\nBitte richten Sie am Desktop ein Programm für diese Art von Dateien ein "
           "(xdg-mime) oder öffnen Sie die Datei selbst.");
  };
  const std::string failure = TryOpen(path, said);
  if (failure.empty()) return true;
  said(failure);
  return false;
}

bool OpenAddressWithDesktop(const std::string& address, const std::string& failed,
                            const std::string& advice, const Tell& tell) {
  // failed and advice are copied as well, so a late failure gives the same full message as an
  // early one.
  auto said = [address, failed, advice, tell](const std::string& failure) {
    if (tell) tell(failed + "\n\n" + address + "\n\n" + failure + "\n" + advice);
  };
  const std::string failure = TryOpen(address, said);
  if (failure.empty()) return true;
  said(failure);
  return false;
}

}  // namespace kalvo
