#include "data/KeptConnections.h"

#include <sys/stat.h>

#include <vector>

#include "core/Globals.h"
#include "core/TextHelpers.h"
#include "platform/FileLookup.h"

namespace kalvo {
namespace {

// A few per string: a save may hold the header and a reader's connection at once.
constexpr size_t kIdlePerString = 4;
// Prepared statements per connection; the set starts afresh when it is full.
constexpr size_t kPreparedPerConnection = 64;

struct IdleConnections {
  std::vector<std::unique_ptr<KeptConnection>> idle;
};

IdleConnections& ThisThread() {
  thread_local IdleConnections connections;
  return connections;
}

const bool g_registered = RegisterGlobalReset([] { DropKeptConnections(); });

bool FileIdentity(const std::string& path, dev_t& device, ino_t& inode) {
  struct stat st;
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return false;
  device = st.st_dev;
  inode = st.st_ino;
  return true;
}

bool StillFit(const KeptConnection& k) {
  if (!k.connection.IsConnected() || k.connection.IsDead()) return false;
  if (!k.hasFile) return true;
  dev_t device;
  ino_t inode;
  return FileIdentity(DatabaseFileOf(k.connectString), device, inode) &&
         device == k.fileDevice && inode == k.fileInode;
}

bool HasKey(const std::string& connectString, const char* key) {
  for (const std::string& element : SplitText(connectString, ";"))
    if (EqualsNoCase(Trim(element.substr(0, element.find('='))), key)) return true;
  return false;
}

}  // namespace

std::unique_ptr<KeptConnection> TakeKeptConnection(const std::string& connectString) {
  auto& idle = ThisThread().idle;
  for (auto it = idle.rbegin(); it != idle.rend(); ++it) {
    if ((*it)->connectString != connectString) continue;
    std::unique_ptr<KeptConnection> k = std::move(*it);
    idle.erase(std::next(it).base());
    if (StillFit(*k)) return k;
    return nullptr;  // dropped here: the caller connects afresh
  }
  return nullptr;
}

std::unique_ptr<KeptConnection> OpenKeptConnection(const std::string& connectString,
                                                   std::string& error) {
  auto k = std::make_unique<KeptConnection>();
  k->connectString = connectString;
  if (!k->connection.Connect(connectString)) {
    error = k->connection.LastError();
    return nullptr;
  }
  k->dbmsName = k->connection.InfoText(SQL_DBMS_NAME);
  // The driver's default guards every statement of a transaction with a savepoint of its own,
  // three round trips where one would do. A failed statement of ours always ends its whole
  // transaction anyway, so the driver may roll back the transaction instead. Statements go as
  // whole texts rather than as plans on the server: most are one-offs (their numbers are written
  // in), and each plan costs round trips to make and to drop again.
  if (k->dbmsName.find("PostgreSQL") != std::string::npos && !HasKey(connectString, "Protocol")) {
    if (k->connection.Connect(connectString + ";Protocol=7.4-1;UseServerSidePrepare=0")) {
      k->dbmsName = k->connection.InfoText(SQL_DBMS_NAME);
    } else if (!k->connection.Connect(connectString)) {
      error = k->connection.LastError();
      return nullptr;
    }
  }
  const std::string file = DatabaseFileOf(connectString);
  k->hasFile = FileIdentity(file, k->fileDevice, k->fileInode);
  error.clear();
  return k;
}

void KeepConnection(std::unique_ptr<KeptConnection> connection) {
  if (!connection || !connection->connection.IsConnected() || connection->connection.IsDead())
    return;
  if (connection->prepared.size() > kPreparedPerConnection) connection->prepared.clear();
  auto& idle = ThisThread().idle;
  size_t same = 0;
  for (const auto& k : idle)
    if (k->connectString == connection->connectString) ++same;
  if (same >= kIdlePerString) return;
  idle.push_back(std::move(connection));
}

void DropKeptConnections() { ThisThread().idle.clear(); }

}  // namespace kalvo
