/*
 * Recognises repeated jobs through a log with one line per job: digest, date and time, separated
 * by tabs. JobDigest makes the key, JobDoneAt looks it up and RecordJobDone adds it. Nothing is
 * kept in memory, so each lookup reads the log again. The digest covers the received files, so it
 * must be taken while they are still in their folder.
 */
#include "messaging/mailjob/DoneJobs.h"

#include <QCryptographicHash>
#include <cctype>
#include <cstdio>
#include <vector>

#include "core/DateHelpers.h"
#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/TextHelpers.h"
#include "messaging/mailjob/AccountFiles.h"
#include "platform/Decimal.h"
#include "platform/Files.h"

namespace kalvo {
namespace {

std::string DoneJobsPath() { return EnsureTrailingSlash(Paths().serverFolder) + "erledigt.log"; }

// Each piece with its length before it: no two different jobs give the same bytes.
void AddPiece(QCryptographicHash& hash, const std::string& piece) {
  // "ab" and "c" go in as "2:ab1:c", but "a" and "bc" as "1:a2:bc".
  const std::string length = std::to_string(piece.size()) + ":";
  hash.addData(QByteArrayView(length.data(), qsizetype(length.size())));
  hash.addData(QByteArrayView(piece.data(), qsizetype(piece.size())));
}

std::vector<std::string> DoneLines() {
  // A log that is missing or cannot be read counts as empty, so no job is then known as done.
  return SplitLines(ReadFileBytes(DoneJobsPath()).value_or(""));
}

}  // namespace

std::string JobDigest(const std::string& from, const std::string& subject,
                      const std::string& text, const std::string& filesFolder) {
  QCryptographicHash hash(QCryptographicHash::Sha256);
  // Only the sender is trimmed and lowered; one changed space in subject or text makes another
  // job.
  std::string sender = Trim(from);
  for (char& c : sender) c = char(std::tolower(static_cast<unsigned char>(c)));
  AddPiece(hash, sender);
  AddPiece(hash, subject);
  AddPiece(hash, text);
  const std::string folder = EnsureTrailingSlash(filesFolder);
  for (const std::string& name : ReceivedFiles(folder)) {
    AddPiece(hash, name);
    // A file that cannot be read counts as empty, though its name still enters the digest.
    AddPiece(hash, ReadFileBytes(folder + name).value_or(""));
  }
  return hash.result().toHex().toStdString();
}

std::optional<std::string> JobDoneAt(const std::string& digest) {
  for (const std::string& line : DoneLines()) {
    const std::vector<std::string> fields = SplitText(line, "\t");
    // Lines with fewer than two fields are passed over; with duplicates, the first line in the log
    // answers.
    if (fields.size() < 2 || fields[0] != digest) continue;
    const long long date = LeadingInteger(fields[1]);
    const long long time = fields.size() > 2 ? LeadingInteger(fields[2]) : 0;
    char text[64];
    // Date 20260314 gives 14, 3 and 2026, and time 101500 gives 10 and 15; the seconds are
    // dropped.
    std::snprintf(text, sizeof text, "%02lld.%02lld.%04lld um %02lld:%02lld", date % 100,
                  date / 100 % 100, date / 10000, time / 10000, time / 100 % 100);
    return std::string(text);
  }
  return std::nullopt;
}

void RecordJobDone(const std::string& digest) {
  int date = 0, time = 0;
  GetNowDateTime(date, time);
  const std::string line = digest + "\t" + std::to_string(date) + "\t" + std::to_string(time);
  std::vector<std::string> lines = DoneLines();
  // Kept short enough to be read for every job: the oldest jobs go first.
  if (lines.size() >= 2 * kDoneJobsKept) {
    // At 20000 lines the newest 9999 stay and the new one makes 10000, so most calls only append.
    lines.erase(lines.begin(), lines.end() - std::ptrdiff_t(kDoneJobsKept - 1));
    lines.push_back(line);
    // If the rewrite fails, the job is still appended below.
    if (WriteFileAtomic(DoneJobsPath(), JoinLinesCrLf(lines))) return;
  }
  // AppendToFile has logged a failure; the job is done either way, the record only spares a rerun.
  static_cast<void>(AppendToFile(DoneJobsPath(), line + "\r\n"));
}

}  // namespace kalvo
