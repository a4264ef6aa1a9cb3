#include "app/ui/network/NetworkWindow.h"

#include <optional>

#include "app/ui/network/NetworkCommands.h"
#include "app/ui/network/NetworkHost.h"
#include "app/ui/overview/OverviewPart.h"
#include "core/MessageBox.h"
#include "core/NumberText.h"
#include "core/config/ConfigValues.h"
#include "data/DataConnection.h"
#include "messaging/network/MultiUserLink.h"

namespace kalvo {
namespace {

// Whether the store still holds the document; nullopt when the store cannot be asked.
std::optional<bool> DocumentStored(int id) {
  DataConnection db;
  if (!db.Open(DataArea::DocumentHeader, false)) return std::nullopt;
  auto stmt = db.Query(SqlCommand("SELECT ID FROM " + Config().ODBCPROTADRTABLE + " WHERE ID=" + LongToText(id)));
  if (!stmt) return std::nullopt;
  const bool found = stmt->Fetch();
  if (stmt->Failed()) return std::nullopt;
  return found;
}

}  // namespace

NetworkWindow::NetworkWindow(NetworkHost& host, NetworkCommands& network)
    : m_host(host), m_network(network) {}

NetworkWindow::~NetworkWindow() {
  NetLink().Shutdown();
  NetLink().SetWindow(nullptr, {});
}

void NetworkWindow::InsertOverviewRowFromRecord(const std::string& message) {
  m_host.InsertOverviewRowFromRecord(message);
}

void NetworkWindow::MarkDocumentDeleted(int id) {
  // A notice is a peer's word only: the row shows the deletion once the store has lost the row.
  if (id <= 0 || m_host.FindOverviewRow(id) < 0 || DocumentStored(id) != false) return;
  m_host.MarkDocumentDeleted(id);
}

void NetworkWindow::SetLockMark(int document, const std::string& text) {
  if (const int row = m_host.FindOverviewRow(document); row >= 0)
    m_host.Overview().SetRowText(row, 1, text);
}

void NetworkWindow::UpdateTitle() { m_host.UpdateTitle(); }

void NetworkWindow::ShowStatus(const std::string& text, long code) {
  m_host.ShowStatus(text, code);
}

void NetworkWindow::ShowTextMessage(const std::string& text) { ShowMessage(text); }

void NetworkWindow::OnSocketEvent(int code, int socketIndex) {
  m_network.OnStateChanged(code, socketIndex);
}


void NetworkWindow::ServerConnectionChanged(bool connected) {
  // The overview is read again either way: without a server it shows no locks, and back with
  // one it shows what was saved elsewhere meanwhile.
  m_host.UpdateTitle();
  m_host.RefillOverview();
  if (!connected) ShowMessage(kServerLostText);
}

}  // namespace kalvo
