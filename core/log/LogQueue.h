#pragma once
// LogQueue: the hand-over of log entries from the multi-user receive threads to the event log.
// Entries are queued under one lock and written on the user-interface thread; the lock is never
// held while the table is written.
#include <cstddef>
#include <string>

namespace kalvo {

constexpr size_t kLogQueueCapacity = 1000;

// Callable from any thread; a full queue drops the entry silently.
void QueueLogEntry(long documentNumber, const std::string& text);
// Writes the queued entries in order, empties the queue and closes the table: 0. With the
// table closed nothing happens and the queue keeps its entries.
int FlushLogQueue();
// Writes the queued entries in order and empties the queue; the table stays open.
void DrainLogQueue();
size_t QueuedLogEntryCount();

}  // namespace kalvo
