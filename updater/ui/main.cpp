#include <QApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/DesktopReach.h"
#include "updater/ui/CUpdateDownloadApp.h"

int main(int argc, char** argv) {
  // Qt aborts where its window system is missing; the downloader's window cannot go without one.
  if (kalvo::DesktopMissing()) {
    std::fputs(
        "kalvoupd: Das Update braucht eine grafische Oberfläche (X11 oder Wayland), hier ist "
        "keine: weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt.\n",
        stderr);
    return 1;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName("kalvoupd");
  kalvoupd::CUpdateDownloadApp theApp;
  theApp.InitInstance(std::vector<std::string>(argv + 1, argv + argc));
  return theApp.ExitCode();
}
