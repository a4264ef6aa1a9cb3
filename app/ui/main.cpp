#include <QApplication>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/ui/CKentoApp.h"
#include "core/LogSink.h"
#include "core/MessageBox.h"
#include "core/ui/QtPrompter.h"

namespace {

// With -E nothing may wait for a person: every message is answered by the script and written
// to standard error and the event log.
bool UnattendedRun(const std::vector<std::string>& args) {
  for (const auto& a : args)
    if (a.size() >= 2 && (a[0] == '-' || a[0] == '/') && (a[1] == 'E' || a[1] == 'e')) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication qtApp(argc, argv);
  QApplication::setApplicationName("kalvo");
  // Numbers in files and SQL are written with points whatever the desktop's language.
  std::setlocale(LC_NUMERIC, "C");

  std::vector<std::string> args(argv + 1, argv + argc);
  const char* transcript = std::getenv("KALVO_PROMPT_TRANSCRIPT");
  if (UnattendedRun(args) || (transcript && *transcript)) {
    auto scripted = std::make_shared<kalvo::ScriptedPrompter>();
    scripted->SetEcho(UnattendedRun(args));
    if (transcript && *transcript) {
      // Tests of the whole program: prompts go to a file, answers come from a list.
      scripted->SetTranscriptFile(transcript);
      if (const char* answers = std::getenv("KALVO_PROMPT_ANSWERS")) {
        for (const QString& a : QString(answers).split(',', Qt::SkipEmptyParts))
          scripted->QueueResult(a.toInt());
      }
    }
    kalvo::SetPrompter(scripted);
  } else {
    kalvo::SetPrompter(std::make_shared<kalvo::QtPrompter>());
  }

  kalvo::CKentoApp theApp;
  theApp.InitInstance(args);
  return theApp.ExitInstance();
}
