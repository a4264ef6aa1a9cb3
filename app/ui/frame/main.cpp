#include <QAccessible>
#include <QApplication>
#include <cctype>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/ui/frame/CKentoApp.h"
#include "app/ui/frame/CommandRegistration.h"
#include "app/ui/network/NetworkWindow.h"
#include "core/Globals.h"
#include "core/LogSink.h"
#include "core/MessageBox.h"
#include "core/ui/GermanQt.h"
#include "core/ui/ImageFormatPreload.h"
#include "core/ui/ProgramIcon.h"
#include "core/ui/QtPrompter.h"
#include "messaging/WorkstationIdentity.h"
#include "platform/Clock.h"
#include "platform/DesktopReach.h"
#include "platform/SessionBus.h"
#include "printing/PdfFilePrinterBackend.h"
#include "printing/cups/CupsPrinterBackend.h"
#include "printing/ui/PrintDialog.h"

namespace {

// Printing goes to CUPS; runs without printers (tests of the whole program) name a folder that
// receives every job as a PDF file, and the printers that are to exist there.
void InstallPrinters() {
  const char* folder = std::getenv("KALVO_PRINTER_PDF_FOLDER");
  if (folder && *folder) {
    std::vector<std::string> names;
    const char* list = std::getenv("KALVO_PRINTER_NAMES");
    for (const QString& n : QString(list && *list ? list : "PDF").split(',', Qt::SkipEmptyParts))
      names.push_back(n.toStdString());
    std::string path(folder);
    if (path.back() != '/') path += '/';
    kalvo::SetPrinterBackend(std::make_shared<kalvo::PdfFilePrinterBackend>(path, names));
  } else {
    kalvo::SetPrinterBackend(std::make_shared<kalvo::CupsPrinterBackend>());
  }
  kalvo::InstallPrintDialog();
}

bool HasOption(const std::vector<std::string>& args, char letter) {
  // A path such as "/Export/x.txt" is no option.
  for (const auto& a : args)
    if (kalvo::IsOptionWord(a) && a.size() >= 2 &&
        std::toupper(static_cast<unsigned char>(a[1])) == letter)
      return true;
  return false;
}

// With -E, and in the mail-job server mode (-S), nothing may wait for a person: every message
// is answered by the script and written to standard error and the event log.
bool UnattendedRun(const std::vector<std::string>& args) {
  return HasOption(args, 'E') || HasOption(args, 'S');
}

// Several workstations on one computer (tests of the whole program): each names its host and
// address, and the server listens on that address only.
void InstallTestHost() {
  const char* name = std::getenv("KALVO_HOST_NAME");
  if (!name || !*name) return;
  kalvo::HostIdentity host = kalvo::Host::ReadFromMachine();
  host.hostName = name;
  if (const char* address = std::getenv("KALVO_HOST_ADDRESS"); address && *address) {
    host.ipv4Addresses = {address};
    kalvo::Net().listenAddress = address;
  }
  kalvo::Host::SetForTest(host);
}

// Where no session bus can be reached, the bus library forks the whole program at Qt's first
// look for one, to try to start a bus. Qt looks once, for the accessibility bridge, and keeps the
// answer: it is given "none" at once, and the programs this one starts find the environment as
// it was. No global menu can take the menu bar then either; it is not asked for one.
void SkipBusStartWithoutBus() {
  if (kalvo::SessionBusReachable()) return;
  QApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
  const char* named = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  const std::optional<std::string> before = named ? std::optional<std::string>(named) : std::nullopt;
  ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
  QAccessible::isActive();
  if (before)
    ::setenv("DBUS_SESSION_BUS_ADDRESS", before->c_str(), 1);
  else
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

}  // namespace

int main(int argc, char** argv) {
  // Before Qt: the application object needs a display, these answers do not.
  const std::vector<std::string> words(argv + 1, argv + argc);
  if (auto answer = kalvo::InformationAnswer(words)) {
    std::fputs(answer->c_str(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  if (auto unknown = kalvo::UnknownOption(words)) {
    kalvo::ReportUnknownOption(*unknown);
    return 2;
  }
  if (UnattendedRun(words)) {
    // cron, ssh, a server: nobody looks at a window, and none is needed.
    kalvo::ChooseOffscreenWithoutDesktop();
  } else if (kalvo::DesktopMissing()) {
    std::fputs(
        "kalvo: Das Fenster braucht eine grafische Oberfläche (X11 oder Wayland), hier ist keine: "
        "weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt.\n"
        "Ohne Oberfläche arbeitet kalvo nur unbeaufsichtigt, mit -E oder -S (kalvo --help).\n",
        stderr);
    return 1;
  }
  // No Qt::AA_ShareOpenGLContexts: it makes the application load the GL driver before its window
  // shows; the online window makes the engine's shared context when it opens the engine.
  QApplication qtApp(argc, argv);
  SkipBusStartWithoutBus();
  // After the environment's last change above: the loading thread reads it.
  const kalvo::ImageFormatPreload imageFormats;
  kalvo::RegisterUiCommands();
  QApplication::setApplicationName("kalvo");
  // Dialogs without a parent window show the program's icon too; an -E run shows none.
  if (!HasOption(words, 'E')) QApplication::setWindowIcon(kalvo::ProgramIcon());
  kalvo::InstallGermanQt();
  // Numbers in files and SQL are written with points whatever the desktop's language.
  std::setlocale(LC_NUMERIC, "C");

  // What Qt took of them (-style, -platform) is not the program's.
  std::vector<std::string> args(argv + 1, argv + argc);
  const char* transcript = std::getenv("KALVO_PROMPT_TRANSCRIPT");
  if (UnattendedRun(args) || (transcript && *transcript)) {
    auto scripted = std::make_shared<kalvo::ScriptedPrompter>();
    scripted->SetEcho(UnattendedRun(args));
    if (transcript && *transcript) {
      // Tests of the whole program: prompts go to a file, answers come from a list.
      scripted->SetTranscriptFile(transcript);
      if (const char* answers = std::getenv("KALVO_PROMPT_ANSWERS")) {
        // "1:text" also answers a text prompt.
        for (const QString& a : QString(answers).split(',', Qt::SkipEmptyParts))
          scripted->QueueResult(static_cast<kalvo::DialogResult>(a.section(':', 0, 0).toInt()),
                                a.section(':', 1).toStdString());
      }
    }
    kalvo::SetPrompter(scripted);
  } else {
    kalvo::SetPrompter(std::make_shared<kalvo::QtPrompter>());
  }

  InstallPrinters();
  // Tests of the whole program run their SMTP and POP3 servers on ports of their own.
  if (const char* port = std::getenv("KALVO_SMTP_PORT"); port && std::atoi(port) > 0)
    kalvo::Paths().smtpPort = std::atoi(port);
  if (const char* port = std::getenv("KALVO_POP3_PORT"); port && std::atoi(port) > 0)
    kalvo::Paths().pop3Port = std::atoi(port);
  InstallTestHost();
  kalvo::CKentoApp theApp;
  theApp.InitInstance(args);
  return theApp.ExitInstance();
}
