#pragma once
// The main window's help, online, street-map and update commands, and the online window's place
// in the start-up. A part of the main window.
#include <span>
#include <string>

#include "app/editor/EditedDocument.h"
#include "app/ui/controls/PartCommand.h"

class QWidget;

namespace kalvo {

class DocumentAutomation;
class EditExchange;
class WindowControls;
class WindowEnd;

class OnlineCommands {
 public:
  // end: kalvoupd's exit command ends the program without its questions.
  OnlineCommands(const WindowControls& controls, const EditExchange& exchange, WindowEnd& end,
                 const EditedDocument& document)
      : m_controls(controls), m_exchange(exchange), m_end(end), m_document(document) {}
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

  const WindowControls& m_controls;
  const EditExchange& m_exchange;
  WindowEnd& m_end;
  const EditedDocument& m_document;
  bool m_updateStarted = false;
};

// The online window, created hidden over window, its first page starting automation's automatic
// document; the silent version check when it is switched on.
void CreateOnlineWindowAtStart(QWidget& window, DocumentAutomation& automation);

}  // namespace kalvo
