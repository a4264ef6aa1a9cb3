#pragma once
// File helpers whose failures the user must see: they are shown and written to the event log.
#include <string>
#include <vector>

namespace kalvo {

int FileExists(const std::string& path);
// Changes the working folder to folder, or to the data folder when empty; true on success.
bool ChangeToDataFolder(const std::string& folder = {});
// Appends bytes (binary); 1 on success, 0 after the failure was logged and shown.
[[nodiscard]] int AppendToFile(const std::string& fileName, const std::string& data);
// Writes every line followed by CRLF (bytes as given); the line count, 0 on failure.
[[nodiscard]] int WriteLinesToFile(const std::string& fileName,
                                   const std::vector<std::string>& lines);
// Appends "TEST" and deletes the file: 1 when the name can be written (an old file is gone).
int IsFileWritable(const std::string& fileName);
// Writes "test" into a new file of its own inside the folder and deletes only that file: 1 when
// the folder takes files. A failure is logged and shown as AppendToFile shows it.
int IsFolderWritable(const std::string& folder);
// Whether the file's bytes before its last byte end with text (or with text minus its first
// character). The text is at most 39 characters.
int FileEndsWithText(const std::string& fileName, const std::string& text);
// Size of the last file matching a pattern such as "/data/x*.pdf"; 0 when none.
long long GetMatchingFileSize(const std::string& filePattern);
size_t ListFilesByPattern(const std::string& filePattern, std::vector<std::string>& names);
size_t DeleteFilesByPattern(const std::string& folder, const std::string& pattern);
// The PDF name; for the backup copy, stamped with date and time and a template copy is arranged
// (command 40116 to the main window).
std::string MakePdfFileName(const std::string& pdfPath, bool backupCopy);

}  // namespace kalvo
