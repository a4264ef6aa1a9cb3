// The yardstick for the start-up benchmark: one QDialog, answering on an instance channel once
// its loop runs, as kalvo does. With -E it ends by itself once its loop has run, the yardstick
// of a run that ends by itself.
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <cstring>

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
  if (argc > 1 && std::strcmp(argv[1], "-E") == 0) QTimer::singleShot(0, &dlg, [&] { dlg.done(0); });
  return dlg.exec();
}
