#include "app/ui/network/NetworkWindow.h"

#include <optional>

#include "app/ui/controls/StatusDisplay.h"
#include "app/ui/network/NetworkCommands.h"
#include "app/ui/overview/OverviewListCommands.h"
#include "app/ui/overview/OverviewPart.h"
#include "app/ui/overview/OverviewRefill.h"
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
  if (!db.Open(DataArea::DocumentHeader)) return std::nullopt;
  auto stmt = db.Query(SqlCommand("SELECT ID FROM " + Config().ODBCPROTADRTABLE + " WHERE ID=" + LongToText(id)));
  if (!stmt) return std::nullopt;
  const bool found = stmt->Fetch();
  if (stmt->Failed()) return std::nullopt;
  return found;
}

}  // namespace

NetworkWindow::NetworkWindow(const StatusDisplay& status, OverviewPart& overview,
                             OverviewListCommands& overviewList, OverviewRefill& refill,
                             NetworkCommands& network)
    : m_status(status),
      m_overview(overview),
      m_overviewList(overviewList),
      m_refill(refill),
      m_network(network) {}

NetworkWindow::~NetworkWindow() {
  NetLink().Shutdown();
  NetLink().SetWindow(nullptr, {});
}

void NetworkWindow::InsertOverviewRowFromRecord(const std::string& message) {
  m_overviewList.InsertRowFromRecord(message);
}

void NetworkWindow::MarkDocumentDeleted(int id) {
  // A notice is a peer's word only: the row shows the deletion once the store has lost the row.
  if (id <= 0 || m_overviewList.FindRow(id) < 0 || DocumentStored(id) != false) return;
  m_overviewList.MarkDeleted(id);
}

void NetworkWindow::SetLockMark(int document, const std::string& text) {
  if (const int row = m_overviewList.FindRow(document); row >= 0)
    m_overview.SetRowText(row, 1, text);
}

void NetworkWindow::UpdateTitle() { emit m_network.titleChanged(); }

void NetworkWindow::ShowStatus(const std::string& text, long code) { m_status.Show(text, code); }

void NetworkWindow::ShowTextMessage(const std::string& text) { ShowMessage(text); }

void NetworkWindow::OnSocketEvent(int code, int socketIndex) {
  m_network.OnStateChanged(code, socketIndex);
}


void NetworkWindow::ServerConnectionChanged(bool connected) {
  // The overview is read again either way: without a server it shows no locks, and back with
  // one it shows what was saved elsewhere meanwhile.
  emit m_network.titleChanged();
  m_refill.Run();
  if (!connected) ShowMessage(kServerLostText);
}

}  // namespace kalvo
