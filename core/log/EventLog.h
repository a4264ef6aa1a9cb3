#pragma once
// The event log: one dBASE table per workstation in the data folder (LogTableName, the
// workstation id followed by "d"), one entry per event with document number, text, time stamp,
// workstation and profile. Used on the user-interface thread; other threads queue their entries
// (LogQueue.h).
#include <string>

#include "core/Tell.h"

namespace kalvo {

// Creates the table with its six fields and closes it: 0; -1 when it could not be created (the
// message was shown and the program ended, unless a test holds the end back).
[[nodiscard]] int CreateLogTable(const std::string& name);
// Opens the table, binds its fields and reads the record count: 1; 0 when it could not be opened
// (message and program end as above). From here on, helpers' failures reach the log. A table
// repaired or made anew as it opened is told through the hook, as it happens; the reopen after
// a failed write tells through the hook of the last open.
[[nodiscard]] int OpenLogTable(const std::string& name, const Tell& tell);
// Closes the table (its entries on the disk); the log is "none" until it is opened again.
void CloseLogTable();
// Every entry written so far is on the disk when this returns (entries are otherwise flushed in
// batches, a moment after they are written).
void SyncEventLog();
bool IsLogTableOpen();
// An entry of a helper below the log, from any thread: written at once on the log's own thread
// while it is open, queued otherwise; dropped until the log was first opened.
void TakeHelperLogEntry(long documentNumber, const std::string& text);

// Appends one entry; returns the record count after the write. A table found closed or
// unreadable is reported, recreated when its file is missing, reopened, and then takes the entry.
int WriteLogEntry(int documentNumber, const std::string& text);

// Keeps only the newest records; returns the removal's result (0 on success).
int TrimLogTable(long keep);

// The viewer line of one record: "DATETIME DOCNR TEXT", or empty when the record belongs to
// another profile. 0 when the record was read, non-zero when reading is to stop.
[[nodiscard]] int ReadLogLine(long recordNumber, std::string& line);

// The record count as last read; negative after a failed read.
int LogRecordCount();

// Start-up: names the table after the workstation, creates it when missing, opens it and writes
// "Programm wurde gestartet". 1 when the log is open. What the open finds goes to the hook.
int StartEventLog(const Tell& tell);
// Start-up, after the profile is loaded: trims to LOGMAX when the table holds more.
void TrimLogTableAtStartup();

}  // namespace kalvo
