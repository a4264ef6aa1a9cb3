#pragma once
// The install step after the archive has arrived in the update folder: check, unpack, and put
// the new program in place of the installed one.
#include <optional>
#include <string>

namespace kalvoupd {

// An unpacked program of this size or less is no program of ours.
constexpr long long kMinimumProgramSize = 710000;
// The name of the program file, in the archive and installed.
inline constexpr const char* kProgramFileName = "kalvo";

enum class InstallOutcome {
  Installed,
  ChecksumMissing,   // fetched without TLS and no checksum published beside it
  ChecksumMismatch,  // fetched without TLS and not the archive the checksum names
  UnzipNotStarted,
  NotUnpacked,       // unzip reported an error
  NoProgramFile,     // the archive holds no program
  TooSmall,
  NotReplaced,       // the installed program could not be replaced
};

struct InstallRequest {
  std::string archivePath;   // unpacked into its own folder, the update folder
  std::string programPath;   // the installed program
  bool overHttps = false;    // the archive came over TLS
  std::optional<std::string> publishedChecksum;  // the ".sha256" text, when one was fetched
  std::string unzipProgram = "unzip";
};

struct InstallResult {
  InstallOutcome outcome;
  std::string message;  // for the user; empty where the update ends without one
};

// Nothing from the archive is ever run; the archive is deleted only after the program was
// replaced, the old program stays until the new one is complete.
InstallResult InstallUpdate(const InstallRequest& request);

constexpr int kUnzipNotStarted = -1;
constexpr int kUnzipCrashed = -2;

// unzip -o ARCHIVE -d FOLDER/, waited for: its exit code, or one of the two codes above.
int UnpackArchive(const std::string& unzipProgram, const std::string& archive,
                  const std::string& folder);

}  // namespace kalvoupd
