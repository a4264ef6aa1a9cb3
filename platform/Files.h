#pragma once
// Whole-file reads and writes. Files that are rewritten whole go through a temporary file beside
// the target and a rename, so a crash leaves either the old or the new file, never half of one.
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace kalvo {

// A plain file's bytes; nullopt for anything else: a FIFO or a device is opened without waiting
// and refused, so no read waits for a writer or goes on without end.
[[nodiscard]] std::optional<std::string> ReadFileBytes(const std::string& path);

// Why a file was not read.
enum class ReadRefusal {
  None,
  Missing,
  NotRegular,  // a FIFO, a device, a socket or a folder
  TooLarge,    // more bytes than the reader takes
  Unreadable,  // no right to read it, or the read failed (errno in BoundedRead::error)
};
struct BoundedRead {
  std::optional<std::string> bytes;
  ReadRefusal refusal = ReadRefusal::None;
  int error = 0;
};
// A plain file of at most maxBytes, read whole. The size is what arrives, not what the file's
// entry says (files of /proc and /sys give 0 there).
BoundedRead ReadRegularFile(const std::string& path, size_t maxBytes);

// A whole-file write in two steps, for a file that must appear only once something else has
// succeeded: Write puts the bytes into a unique temporary file beside the target and syncs it,
// Commit renames it over the target. A staged file that is never committed is removed. A failed
// Write or Commit leaves errno telling why.
class StagedFile {
 public:
  StagedFile() = default;
  ~StagedFile();
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;
  // mode applies to a newly created file; an existing target keeps its mode. Without sync the
  // bytes may not have reached the disk yet: for files that are deleted again at once.
  [[nodiscard]] bool Write(const std::string& path, std::string_view bytes, mode_t mode = 0644,
                           bool sync = true);
  // For several files written without sync: StartSync on each, then FinishSync on each before
  // its Commit. The disk then flushes its journal about once for all, not once per file.
  void StartSync();
  [[nodiscard]] bool FinishSync();
  [[nodiscard]] bool Commit();
  void Discard();
  bool Staged() const { return !m_temporary.empty(); }

 private:
  std::string m_temporary, m_target;
};

// Writes bytes to a unique temporary file in the target's folder, syncs it and renames it over
// the target. mode applies to a newly created file; an existing file keeps its mode.
[[nodiscard]] bool WriteFileAtomic(const std::string& path, std::string_view bytes,
                                   mode_t mode = 0644);

// Appends bytes (creating the file); false when it cannot be opened or written.
[[nodiscard]] bool AppendFileBytes(const std::string& path, std::string_view bytes);

// Windows-1252 text files: read into UTF-8, written from UTF-8.
[[nodiscard]] std::optional<std::string> ReadCp1252File(const std::string& path);
[[nodiscard]] bool WriteCp1252FileAtomic(const std::string& path, std::string_view utf8,
                                         mode_t mode = 0644);
// A text file a user edits and replaces (texts, templates, command files): UTF-8 when it is
// valid UTF-8, Windows-1252 otherwise. What the program writes stays Windows-1252.
[[nodiscard]] std::optional<std::string> ReadEditedTextFile(const std::string& path);

// Why a file operation failed, in German, for a message (errno; "Systemfehler n" for the rare
// ones).
std::string FileErrorReason(int error);

// Splits at CRLF or LF (a lone CR stays in the line); a final line end gives no empty line.
std::vector<std::string> SplitLines(std::string_view text);
std::string JoinLinesCrLf(const std::vector<std::string>& lines);

// A Windows-1252 file as UTF-8 lines; nullopt when the file cannot be read.
std::optional<std::vector<std::string>> ReadCp1252Lines(const std::string& path);
[[nodiscard]] bool WriteCp1252LinesAtomic(const std::string& path,
                                          const std::vector<std::string>& lines,
                                          mode_t mode = 0644);

// Path pieces with "/" separators; a "\" from an old profile counts as a separator too.
std::string NormalizeSeparators(std::string_view path);
std::string FileNamePart(std::string_view path);
std::string FolderPart(std::string_view path);  // with trailing "/", empty when none
std::string EnsureTrailingSlash(std::string_view folder);

}  // namespace kalvo
