// The yardstick for the start-up benchmark: one QDialog, answering on an instance channel once
// its loop runs, as kalvo does.
#include <QApplication>
#include <QDialog>

#include "platform/InstanceChannel.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QDialog dlg;
  dlg.setWindowTitle("Minimal");
  kalvo::InstanceServer channel([&](const std::string& r) {
    if (r.rfind("COMMAND", 0) == 0) dlg.done(0);
    return std::string("OK");
  });
  channel.Listen();
  dlg.show();
  return dlg.exec();
}
