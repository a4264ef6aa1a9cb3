#pragma once
// The main window's help, online, street-map and update commands, and the online window's place
// in the start-up. A part of the main window, reaching it through its online host.
#include <span>
#include <string>

#include "app/editor/EditedDocument.h"
#include "app/ui/online/OnlineHost.h"
#include "app/ui/controls/PartCommand.h"

namespace kalvo {

class CKentoDlg;

class OnlineCommands {
 public:
  OnlineCommands(OnlineHost& host, const EditedDocument& document)
      : m_host(host), m_document(document) {}
  static std::span<const PartCommand<OnlineCommands>> Commands();

  void OnHelp();
  void OnToggleOnlineWindow();
  void OnCheckCurrent();
  void OnCheckNewVersion();
  void OnShowUpdateInfo();
  void OnUpdateFromServer();
  void OnStartUpdate();
  void OnShowStreetMap();
  // The text that the street-map command hands to the browser; empty without an address.
  std::string StreetMapAddress();
  // kalvoupd is started once per run, once a start succeeded.
  bool UpdateStarted() const { return m_updateStarted; }

 private:
  bool StartUpdateDownload();  // true once kalvoupd has been started

  OnlineHost& m_host;

  const EditedDocument& m_document;
  bool m_updateStarted = false;
};

// The online window, created hidden, its first page starting the automatic document; the
// silent version check when it is switched on.
void CreateOnlineWindowAtStart(CKentoDlg& dlg);

}  // namespace kalvo
