#include "updater/ui/CUpdateDownloadApp.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <cstdlib>
#include <memory>

#include "updater/UpdaterCommandLine.h"
#include "updater/MainProgramExit.h"
#include "updater/UpdateInstall.h"
#include "updater/ui/CUpdateDownloadDlg.h"
#include "updater/ui/MessageBoxPrompter.h"

namespace kalvoupd {

bool CUpdateDownloadApp::InitInstance(const std::vector<std::string>& args) {
  std::unique_ptr<Prompter> prompter;
  // Tests of the whole program: messages go to a file and are confirmed at once.
  if (const char* transcript = std::getenv("KALVO_PROMPT_TRANSCRIPT"); transcript && *transcript)
    prompter = std::make_unique<ScriptedPrompter>(transcript);
  else
    prompter = std::make_unique<MessageBoxPrompter>();

  DownloadSetup setup;
  setup.commandLine = JoinArguments(args);
  // The program this downloader updates is the one installed beside it.
  setup.programPath =
      QDir(QCoreApplication::applicationDirPath()).filePath(kProgramFileName).toStdString();
  QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
  if (cache.isEmpty() || !QDir().mkpath(cache)) cache = QDir::tempPath();
  setup.cacheFolder = cache.toStdString();
  setup.instanceChannel = InstanceChannelName();
  setup.prompter = prompter.get();

  CUpdateDownloadDlg dlg(std::move(setup));
  dlg.OnInitDialog();
  if (!dlg.Finished()) dlg.exec();
  m_exitCode = dlg.AutoMode() && !dlg.Installed() ? 1 : 0;
  return false;
}

}  // namespace kalvoupd
