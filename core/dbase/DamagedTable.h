#pragma once
// A dBASE table that cannot be read as it stands is never lost: before a repair changes more than
// its record count, or before a new table takes its place, its bytes are kept beside it under the
// table's name followed by ".defekt" (".defekt2", ".defekt3" ... when that name is taken).
#include <string>
#include <vector>

namespace kalvo {

class DbfTable;

// Copies the open file's bytes to a free name beside path; the copy's path, or empty when it
// could not be written whole.
std::string CopyTableBeside(int fd, const std::string& path);

enum class TableOpening {
  Opened,  // the table is open and has every field asked for
  Failed,  // it could not be opened for another reason (missing, no permission): errno tells
  Renew,   // it is no readable table of these fields: it was moved aside, a new one is due
};

// Opens the table; a file there that is no dBASE table, or lacks one of the fields, is moved to a
// free name beside it (keptAs; empty when there was nothing to keep, an empty file, or another
// program moved it a moment ago).
TableOpening OpenOrMoveAside(DbfTable& table, const std::string& path,
                             const std::vector<std::string>& fieldNames, std::string& keptAs);

// The name of a path without its folder, for messages.
std::string TableFileName(const std::string& path);

struct DbfRepair;
// The event log's lines of a repair, each beginning with what names the table ("Protokolldatei").
std::vector<std::string> RepairNotes(const DbfRepair& repair, const std::string& what);
// The message of a repaired table: what names it ("Die Protokolldatei 'HOST.xxd'") and what the
// repair changed.
std::string RepairMessage(const DbfRepair& repair, const std::string& what);
// The message of a table moved aside and made anew.
std::string MovedAsideMessage(const std::string& name, const std::string& keptAs);

}  // namespace kalvo
