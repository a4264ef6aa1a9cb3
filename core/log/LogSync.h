#pragma once
// When the event log's entries reach the disk. A flush per entry costs as much as the entry
// itself many times over, so appends only mark the table as unsynced and one flush covers every
// entry of a batch: at most kLogSyncDelayMs after the first of them, and at once where it must
// be on the disk (before a save reports success, before the table closes, on a terminating
// signal).
#include <chrono>

namespace kalvo {

inline constexpr int kLogSyncDelayMs = 50;

// The table's file (its descriptor is duplicated; the table may close its own at any time).
void AttachLogSync(int fd);
// Syncs what is pending and lets go of the file.
void DetachLogSync();
// An entry was appended: it reaches the disk within the delay, in a batch with its neighbours.
void ScheduleLogSync();
// Everything appended so far is on the disk when this returns.
void SyncLogNow();
// From a signal handler: only async-signal-safe calls.
void SyncLogFromSignal();

}  // namespace kalvo
