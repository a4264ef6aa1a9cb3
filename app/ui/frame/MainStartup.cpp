// The start-up of the main dialog: data folder, write test, logs, folders, window, profiles,
// role, title; and the profile commands of the File menu.
#include <sys/stat.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QLineEdit>
#include <QMenuBar>
#include <QTimer>
#include <cstdlib>
#include <ctime>

#include "app/ProgramStart.h"
#include "app/automation/TemplateOkCopy.h"
#include "app/ui/automation/DocumentAutomation.h"
#include "app/ui/controls/WindowLayout.h"
#include "app/ui/editor/EditorView.h"
#include "app/ui/frame/CKentoDlg.h"
#include "app/ui/frame/CMFECToolTip.h"
#include "app/ui/frame/MainToolTips.h"
#include "app/ui/frame/PartSignals.h"
#include "app/ui/itemgrid/CProduktStrg.h"
#include "app/ui/itemgrid/ProductLineCommands.h"
#include "app/ui/mail/MailJobServer.h"
#include "app/ui/network/NetworkCommands.h"
#include "app/ui/online/OnlineCommands.h"
#include "app/ui/overview/OverviewListCommands.h"
#include "app/ui/overview/OverviewPart.h"
#include "app/ui/overview/OverviewRefill.h"
#include "app/ui/widgets/CColorStaticST.h"
#include "core/CommandIds.h"
#include "core/DataFolder.h"
#include "core/DateHelpers.h"
#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/LogSink.h"
#include "core/MessageBox.h"
#include "core/MessageList.h"
#include "core/Options.h"
#include "core/Outcome.h"
#include "core/TextHelpers.h"
#include "core/config/ConfigValues.h"
#include "core/config/ProfileList.h"
#include "core/config/ProfileLoading.h"
#include "core/log/EventLog.h"
#include "core/log/SqlLog.h"
#include "core/valuetable/StoredValues.h"
#include "core/valuetable/ValueTable.h"
#include "data/CountryTable.h"
#include "data/StaffelColumn.h"
#include "documents/DocumentValues.h"
#include "documents/SideTextSweep.h"
#include "messaging/InUseMarker.h"
#include "messaging/WorkstationIdentity.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "printing/PdfComponent.h"
#include "printing/PrinterRoles.h"
#include "updater/KalvoupdSize.h"

namespace kalvo {

bool CKentoDlg::OnInitDialog() {
  const ProgramOptions& o = Options();
  if (!StartDataFolder(EnsureTrailingSlash(QApplication::applicationDirPath().toStdString()),
                       KALVOUPD_SIZE, Automation())) {
    PostCommand(cmd::Exit);
    return false;
  }
  // The server's own files before the profile: -K may name the server's profile.
  if (o.mailJobServerMode) PlaceMailJobServerFiles();

  FitToScreen();

  if (!StartProfile(Automation(), m_document)) {
    PostCommand(cmd::Exit);
    return true;
  }
  BuildProfileMenu(Profiles().profileNames);
  Net().serverAddress.clear();
  if (Net().multiUserOn && o.multiUserDisabled == 0) DecideNetworkRole();

  // Nothing but the window before its first paint: the overview is filled right after it.
  Refill().AfterFirstPaint();
  UpdateTitle(o.profileIndex);
  TakeProfileClerk(m_document);
  Recipient().FillCountryCombo();
  // The product table's price scale column is asked of the store once the window is up, first of
  // the steps after it; an unattended run and the mail-job server may look products up at once.
  auto staffel = [] {
    const StaffelCheck check = EnsureStaffelColumn();
    ShowMessages(check.messages);
    // The profile was loaded a moment ago; a reload that fails has named why and the values stand.
    if (!check.profileToReload.empty())
      static_cast<void>(LoadConfiguration(check.profileToReload, TellByMessageBox()));
  };
  // Asking the print system for its default printer loads its library and may show a message:
  // once the window is up, before the steps that may print. The mail-job server may print at
  // once; an unattended run asks before its first output (DocumentAutomation), or never.
  auto printers = [this] { ShowMessages(CheckConfiguredPrinters(m_rolePrinters)); };
  if (o.mailJobServerMode) {
    printers();
  } else if (o.exitAfterAutomation == 0) {
    Refill().AfterStartup(staffel);
    Refill().AfterStartup(printers);
  }
  kalvo::TakeProfileDispatchWay(m_document);
  UpdateConditionsLine();
  View().SetupListFonts();
  // The editor opens on the type of the last document, with its title and grid columns.
  View().SetDocumentType(m_document.Type());
  TrimLogTableAtStartup();

  if (m_document.Texts().date.empty()) {
    int today, now;
    GetNowDateTime(today, now);
    m_document.Texts().date = FormatDateText(today, 0);
  }
  QFont title("Arial");
  title.setPixelSize(24);
  title.setFixedPitch(true);
  Control(idc::DocumentTitle)->setFont(title);
  UpdateData(false);

  Arrangement().SetTipsShown(Stored().showTips != 0);
  ProductLine().SetExtendedProductInput(Stored().extendedProductInput);
  if (Arrangement().TipsShown()) {
    ControlAs<QCheckBox>(idc::TipsCheck)->setChecked(true);
    Arrangement().ShowTipsPanel(true);
    Arrangement().ShowGridHint(true);
    // The refill gives the editor the type of the first row, which takes the grid's hint away;
    // it comes back unless the grid has been used in the meantime.
    Refill().AfterStartup([this] {
      if (!Arrangement().GridHintShown() && ItemGrid()->rowCount() == 0 && !ItemGrid()->hasFocus())
        Arrangement().ShowGridHint(true);
      if (Overview()->RowCount() < 3) Arrangement().ShowOverviewHint(true);
    });
  }
  SetupMainToolTips(*m_tooltip);
  CreateOnlineWindowAtStart(*this, AutomaticRuns());

  if (o.mailJobServerMode) MailJob().Start();
  if (o.mailJobServerMode && o.serverAccountArgument != 0) {
    // The account is active while its profile loads, so its file settings are its own.
    State().serverClientNumber = o.serverAccountArgument;
    if (!LoadAccountProfile(o.serverAccountArgument, TellByMessageBox())) {
      PostCommand(cmd::Exit);
      return true;
    }
    State().loadedAccount = o.serverAccountArgument;
  }
  if (Config().DOCBEARBEITER.find("WindowsBenutzer") != std::string::npos &&
      !Host::Current().userName.empty())
    Conditions().Set(&ConditionValues::clerk, Host::Current().userName);

  Network().Start();
  TrimSqlLogAtStartup();
  // The component's warm-up document is written once the window is up, unless a PDF is made
  // before: an unattended run and the mail-job server may make one at once.
  if (o.usePdfComponent != 0 && (o.exitAfterAutomation != 0 || o.mailJobServerMode)) {
    BindPdfComponent();
  } else if (o.usePdfComponent != 0) {
    BindPdfComponentAtFirstUse();
    Refill().AfterStartup([] { ThePdfComponent(); });
  }
  if (Net().networkRole != 0 && !Net().adapterHint.empty()) {
    ShowMessage(Net().adapterHint);
    Net().adapterHint.clear();
  }
  m_productPanel = new CProduktStrg(this, *ItemGrid());
  m_productPanel->hide();
  ConnectProductPanel(*this, *m_parts, *m_productPanel);
  m_timer2->start(500);
  if (o.exitAfterAutomation != 0 || o.mailJobServerMode) staffel();
  // The automation runs once everything it may use exists, the overview's rows too; a run that
  // ends by itself shows no list and does not wait for it.
  auto automation = [this] { AutomaticRuns().RunStartupAutomation(); };
  if (o.exitAfterAutomation != 0)
    QMetaObject::invokeMethod(this, automation, Qt::QueuedConnection);
  else
    Refill().AfterStartup(automation);
  return true;
}

void CKentoDlg::OnLoadConfiguration(int index) {
  if (Arrangement().GridHintShown()) Arrangement().ShowGridHint(false);
  if (Arrangement().CompactLayout()) Arrangement().LayoutMainView(false);
  const auto& profilePaths = Profiles().profilePaths;
  // A profile that cannot be read has been named by the load; the run goes on with the values
  // the load left.
  if (index >= 0 && size_t(index) < profilePaths.size())
    static_cast<void>(LoadConfiguration(profilePaths[size_t(index)], TellByMessageBox()));
  m_document.Conditions().itemRowLines = DocValues().itemRowLines;
  ShowMessages(CheckConfiguredPrinters(m_rolePrinters));
  kalvo::TakeProfileDispatchWay(m_document);
  UpdateConditionsLine();
  View().SetupListFonts();
  UpdateTitle(index);
}

}  // namespace kalvo
