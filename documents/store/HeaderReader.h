#pragma once
// Runs a header statement on a thread of its own and a connection of that thread, so the window
// goes on taking input while the rows come. One read at a time: a newer one supersedes the one
// running, which stops at its next step and is never delivered. The caller writes the statement
// to the SQL log on its own thread before handing it over; nothing here shows or logs anything.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/SqlCommand.h"
#include "documents/store/DocumentStoreDb.h"

namespace kalvo {

struct HeaderReadJob {
  std::string connectString;  // as the store's header connection was opened
  bool topForm = false;
  SqlCommand statement;
  int columns = 0;      // the result columns kept
  int maxRows = -1;     // -1: no cap
  int firstRows = 0;    // delivered apart as soon as that many are in; 0: none
  // The same statement for the first rows alone, read before it where the whole result comes
  // at once (PostgreSQL), in the same snapshot; empty where the rows come as they are read.
  SqlCommand firstStatement;
  FetchedColumns room;  // columns of an earlier read, for their memory
};

struct HeaderReadResult {
  unsigned long long serial = 0;
  bool first = false;  // the first rows only; the whole read follows
  FetchedColumns columns;
  int rows = 0;
  bool incomplete = false;  // more than maxRows came
  bool failed = false;
  std::string error;  // the driver's text of a failure
};

class HeaderReader {
 public:
  // ready is called on the reader's thread whenever a result waits to be taken.
  explicit HeaderReader(std::function<void()> ready);
  // Drops what runs and waits for the thread, a few seconds at most.
  ~HeaderReader();
  HeaderReader(const HeaderReader&) = delete;
  HeaderReader& operator=(const HeaderReader&) = delete;

  // Supersedes any read before it; its serial.
  unsigned long long Start(HeaderReadJob job);
  // Drops the running or waiting read: nothing of it is delivered.
  void Cancel();
  // The waiting results of the newest read, in order: its first rows, then the whole read.
  std::vector<HeaderReadResult> Take();
  // Until no read runs or waits (true), or the time is up (false).
  bool WaitIdle(std::chrono::milliseconds most);
  bool Busy() const;

  static constexpr std::chrono::milliseconds kStopWait{5000};

 private:
  struct Shared;
  std::shared_ptr<Shared> m_shared;
};

}  // namespace kalvo
