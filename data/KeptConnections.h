#pragma once
// Connections kept open for the program's life, one set per thread: connecting costs more than a
// whole save (a new PostgreSQL backend, the SQLite driver loaded and the schema read again), so a
// closed DataConnection hands its connection back here and the next open of the same connection
// string takes it again. Statements prepared on a connection stay with it.
#include <sys/types.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "data/odbc/Odbc.h"

namespace kalvo {

struct KeptConnection {
  std::string connectString;  // as given to the driver
  odbc::Connection connection;
  // Declared after the connection: freed before it disconnects.
  std::unordered_map<std::string, std::unique_ptr<odbc::Statement>> prepared;
  std::string dbmsName;
  // The database file a SQLite connection opened: a file replaced or removed since then is not
  // the database the string names any more, so the connection is not used again.
  bool hasFile = false;
  dev_t fileDevice = 0;
  ino_t fileInode = 0;
  // The busy timeout last set on the connection (-1: the driver's own).
  long long busyTimeoutMs = -1;
};

// An idle connection of this thread for the string, still fit for use; nullptr when there is none.
std::unique_ptr<KeptConnection> TakeKeptConnection(const std::string& connectString);
// A fresh connection; nullptr with the driver's text in error when it cannot be opened.
std::unique_ptr<KeptConnection> OpenKeptConnection(const std::string& connectString,
                                                   std::string& error);
// Back to this thread's idle set (left in autocommit mode).
void KeepConnection(std::unique_ptr<KeptConnection> connection);
// Disconnects every idle connection of this thread.
void DropKeptConnections();

using odbc::DatabaseFileOf;

}  // namespace kalvo
