#pragma once
// A dBASE III table of character and numeric fields, as the event log and the value tables keep
// them. The files are plain dBASE III (Windows-1252 text, language driver 0x03), so any dBASE
// reader opens them. Several processes may append to one table at once: every change to the
// record count happens under a lock on the file, and the count is always read from the file.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kalvo {

struct DbfField {
  std::string name;  // up to 10 characters
  char type = 'C';   // 'C' character, 'N' numeric
  int length = 1;    // 1..254
  int decimals = 0;  // numeric fields only
};

// What a repair of a table's header found and changed.
struct DbfRepair {
  long countBefore = -1;         // the record count the header said; -1: the count was right
  long countAfter = -1;          // the whole records the file holds
  long headerLengthBefore = -1;  // the header length the header said; -1: it was right
  long headerLengthAfter = -1;   // the one the field descriptors give
  std::string keptCopy;          // the original's copy beside the table; empty when none was due
};

// Results of the positioning and writing operations.
constexpr int kDbfOk = 0;
constexpr int kDbfNoRecord = 1;  // the record number lies outside the table
constexpr int kDbfError = -1;    // the table is closed or its file cannot be read or written

class DbfTable {
 public:
  DbfTable() = default;
  ~DbfTable();
  DbfTable(const DbfTable&) = delete;
  DbfTable& operator=(const DbfTable&) = delete;

  // Makes a new empty table and leaves it open. The file appears whole (written aside and linked
  // into place). Never replaces an existing table: false then, with errno EEXIST; an empty file
  // (left by a crash) is replaced.
  [[nodiscard]] bool Create(const std::string& path, const std::vector<DbfField>& fields);
  // Opens an existing table; false when the file is missing or cannot be opened (errno as the
  // system gave it), or is no dBASE III table (errno EINVAL). The header length is taken from the
  // field descriptors and their end marker; a header length or record count that disagrees with
  // them and the file's size is repaired here (the count also before every append). A repair that
  // changes the header length or cuts more than the end marker keeps the original beside the
  // file first (DamagedTable.h).
  [[nodiscard]] bool Open(const std::string& path);
  // What the last repairs changed, once; nothing when nothing was repaired.
  std::optional<DbfRepair> TakeRepair();
  // Writes a changed current record and closes the file.
  void Close();
  bool IsOpen() const { return m_fd >= 0; }
  int Descriptor() const { return m_fd; }
  const std::string& Path() const { return m_path; }

  const std::vector<DbfField>& Fields() const { return m_fields; }
  int FieldIndex(std::string_view name) const;  // -1 when the table has no such field

  // Records as the file holds them now (another process may have appended); negative when the
  // table is closed or its header cannot be read.
  long RecordCount() const;

  // Positions on a record (1-based) and reads it into the record buffer; a changed current
  // record is written first.
  int Go(long recordNumber);
  long RecordNumber() const { return m_recordNumber; }

  // The field's characters as stored (blank-padded), as UTF-8.
  std::string FieldText(int index) const;
  // Assigns text, cut or blank-filled to the field width (Windows-1252 bytes).
  void Assign(int index, std::string_view text);
  // Assigns a number right-aligned with leading blanks; "*" fill when it does not fit.
  void AssignNumber(int index, long long value);

  // Starts a new blank record buffer for Append.
  void AppendStart();
  // Appends the record buffer as a new last record; with a record-number field set, that field
  // gets the new record's number under the lock, so two writers never share one. The header is
  // reconciled with the file first unless the file has not changed since this table's last
  // append.
  [[nodiscard]] int Append();
  // Appends one blank record.
  [[nodiscard]] int AppendBlank();
  // The last change this table made was an append that succeeded (its header was readable).
  bool LastAppendSucceeded() const { return m_appendedSize >= 0; }
  // The field that Append fills with the new record's number; -1 for none.
  void SetRecordNumberField(int index) { m_recordNumberField = index; }

  // Writes a changed current record and forces everything written so far to the disk.
  [[nodiscard]] int Flush();

  // Removes the records first..last (1-based) and moves the later ones up.
  int Zap(long first, long last);

 private:
  [[nodiscard]] int WriteCurrent();
  [[nodiscard]] int WriteHeaderCount(uint32_t count);
  // The count of whole records, with the header and the file's end set to it when they said
  // otherwise; under the caller's lock.
  bool ReconcileCount(uint32_t& count);
  // Under the caller's lock: the header length field set to the one in use.
  bool RepairHeaderLength();
  // Under the caller's lock: the original kept beside the table before a repair changes more
  // than the count; once per repair.
  bool KeepOriginal();
  DbfRepair& Repair();
  [[nodiscard]] bool ReadCount(uint32_t& count) const;
  size_t FieldOffset(int index) const { return m_offsets[size_t(index)]; }

  int m_fd = -1;
  std::string m_path;
  std::vector<DbfField> m_fields;
  std::vector<size_t> m_offsets;  // of each field within the record
  uint32_t m_headerLength = 0;
  uint32_t m_recordLength = 0;
  std::string m_record;  // the record buffer: deletion flag and fields, Windows-1252
  long m_recordNumber = 0;
  bool m_changed = false;
  int m_recordNumberField = -1;
  std::optional<DbfRepair> m_repair;
  // The file's length and count right after our last append, under its lock; -1: unknown (not
  // appended yet, or changed by ourselves in another way since).
  long long m_appendedSize = -1;
  uint32_t m_appendedCount = 0;
};

}  // namespace kalvo
