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
// What an archive may unpack to, all members together, and how many members it may have.
constexpr long long kMaxUnpackedBytes = 1024LL << 20;
constexpr unsigned long long kMaxArchiveEntries = 10000;

enum class InstallOutcome {
  Installed,
  ChecksumMissing,   // fetched without TLS and no checksum published beside it
  ChecksumMismatch,  // fetched without TLS and not the archive the checksum names
  UnzipNotStarted,
  TooLarge,          // it would unpack to more than the bound
  NoFolder,          // no folder to unpack into beside the archive
  NotUnpacked,       // unzip reported an error, or the archive is none (or is cut short)
  NoProgramFile,     // the archive holds no program
  TooSmall,
  MembersNotMoved,   // a member cannot take its place in the target folder
  NotReplaced,       // the installed program could not be replaced
};

struct InstallRequest {
  std::string archivePath;   // its members land beside it, in the update folder
  std::string programPath;   // the installed program
  bool overHttps = false;    // the archive came over TLS
  std::optional<std::string> publishedChecksum;  // the ".sha256" text, when one was fetched
  std::string unzipProgram = "unzip";
  long long maxUnpackedBytes = kMaxUnpackedBytes;
};

struct InstallResult {
  InstallOutcome outcome;
  std::string message;  // for the user, German, one of its own for each outcome
};

// Nothing from the archive is ever run. It is unpacked into a fresh folder of its own beside
// it; only a checked program is moved over the installed one, so the installed program stays
// whole whatever the archive holds and wherever it lies (the program's own folder too). Once
// the program has passed its checks the other members (no links) join the archive's folder and
// the program is replaced, all or nothing: a member that cannot take its place, or a program
// that cannot be replaced, leaves the folder as it was. The archive is deleted at the end,
// installed or refused.
InstallResult InstallUpdate(const InstallRequest& request);

constexpr int kUnzipNotStarted = -1;
constexpr int kUnzipCrashed = -2;
constexpr int kUnzipTooLarge = -3;

// unzip -o ARCHIVE -d FOLDER/, waited for: its exit code, or one of the codes above. It is
// stopped once what it wrote into FOLDER exceeds maxBytes.
int UnpackArchive(const std::string& unzipProgram, const std::string& archive,
                  const std::string& folder, long long maxBytes = kMaxUnpackedBytes);

}  // namespace kalvoupd
