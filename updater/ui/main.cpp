#include <QApplication>
#include <string>
#include <vector>

#include "updater/ui/CUpdateDownloadApp.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("kalvoupd");
  kalvoupd::CUpdateDownloadApp theApp;
  theApp.InitInstance(std::vector<std::string>(argv + 1, argv + argc));
  return theApp.ExitCode();
}
