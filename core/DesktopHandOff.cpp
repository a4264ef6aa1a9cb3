#include "core/DesktopHandOff.h"

#include "core/MessageBox.h"
#include "core/config/ConfigValues.h"

namespace kalvo {
namespace {

// The program and its failure, or empty when it took the target.
std::string TryOpen(const std::string& target) {
  const std::string& opener = Config().DATEIOEFFNER;
  const std::string failure =
      opener.empty() ? std::string("ist nicht eingestellt")
                     : HandOffFailure(StartProcessWatched(opener, {target}, kHandOffWatchMs));
  if (failure.empty()) return {};
  return "Das Programm zum Öffnen '" + opener + "' (DATEIOEFFNER) " + failure + ".";
}

}  // namespace

std::string HandOffFailure(const ProcessResult& r) {
  if (!r.started) return "ist nicht installiert oder kann nicht gestartet werden";
  if (r.timedOut || r.exitCode == 0) return {};
  if (r.exitCode < 0) return "wurde abgebrochen";
  return "hat mit dem Fehlercode " + std::to_string(r.exitCode) + " geendet";
}

bool OpenFileWithDesktop(const std::string& path) {
  const std::string failure = TryOpen(path);
  if (failure.empty()) return true;
  ShowMessage("Die Datei\n\n" + path + "\n\nkonnte nicht angezeigt werden. " + failure +
              "\nBitte richten Sie am Desktop ein Programm für diese Art von Dateien ein "
              "(xdg-mime) oder öffnen Sie die Datei selbst.");
  return false;
}

bool OpenAddressWithDesktop(const std::string& address, const std::string& failed,
                            const std::string& advice) {
  const std::string failure = TryOpen(address);
  if (failure.empty()) return true;
  ShowMessage(failed + "\n\n" + address + "\n\n" + failure + "\n" + advice);
  return false;
}

}  // namespace kalvo
