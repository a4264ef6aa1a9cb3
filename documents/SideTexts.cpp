/*
 * Names, writes, reads and deletes the text files kept beside stored documents. Every operation
 * takes its path from GetDocumentTextFileName, so a text is found again only with the same type,
 * ID and account state. A save uses StagedSideText, whose Place hands a failure back as text and
 * whose Undo restores the bytes it replaced; WriteDocumentSideText shows the failure itself.
 */
#include "documents/SideTexts.h"

#include <cerrno>
#include <cstdio>
#include <unistd.h>
#include <vector>

#include "core/CustomerFiles.h"
#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/LogSink.h"
#include "core/MessageBox.h"
#include "core/PrintGeometry.h"
#include "core/TextHelpers.h"
#include "core/Vocabulary.h"
#include "core/config/ConfigValues.h"
#include "platform/Cp1252.h"
#include "platform/Files.h"

namespace kalvo {
namespace {

bool HasSignature(int type) { return IsDunningLetterType(type) || type == kLetter; }

// Pads to at least seven digits: 42 with 'B' gives "0000042B.TXT". A longer ID is not cut.
std::string Id7(int recordId, char letter) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%07d%c.TXT", recordId, letter);
  return buf;
}

// error: errno of the failed write, 0 when there is no reason to give.
std::string WriteFailureText(const std::string& fileName, int error) {
  return "Fehler:Auf Datei '" + fileName + "' kann nicht geschrieben werden" +
         (error != 0 ? " (" + FileErrorReason(error) + ")" : std::string()) + "!";
}

void ReportWriteFailure(const std::string& fileName, int error) {
  const std::string text = WriteFailureText(fileName, error);
  LogToEventLog(State().lastAssignedDocumentNumber, text);
  SystemMessageBox(text, true);
}

}  // namespace

// A positive serverClientNumber wins over accountFlag, and either one moves the file to the
// account folder and drops the name part. Only the letter and the default case use the name part;
// a default type without one has no file, which callers see as an empty path.
std::string GetDocumentTextFileName(int type, int recordId, int withNamePart, int accountFlag) {
  int account = State().serverClientNumber > 0 ? State().serverClientNumber : accountFlag;
  bool inAccount = accountFlag > 0 || State().serverClientNumber > 0;
  std::string folder =
      inAccount ? AccountFolder(account) : EnsureTrailingSlash(Paths().docDataFolder);
  std::string namePart;
  if (withNamePart && !inAccount)
    namePart = "N" + std::to_string(type) + ReplaceAll(Paths().workstationId, ".", "");
  // Paths are returned whole: a cut path would name another file.
  switch (type) {
    case kSms: return folder + Id7(recordId, 'S');
    case kEmail: return folder + Id7(recordId, 'E');
    case kLetter: return folder + namePart + Id7(recordId, 'B');
    case kUnknownDocumentType:
    case kCancellationInvoice:
    case kOrderConfirmation:
    case kReceipt: return folder + Id7(recordId, 'X');
    default:
      if (type > kLastDocumentType) return folder + Id7(recordId, 'X');
      return namePart.empty() ? std::string() : folder + namePart + Id7(recordId, 'Y');
  }
}

// Returns 0 on failure too; the failure shows only in the log and the message box.
int WriteDocumentSideText(int type, int recordId, const std::string& text, int withNamePart) {
  std::string path = GetDocumentTextFileName(type, recordId, withNamePart);
  if (path.empty())
    ReportWriteFailure(path, 0);
  else if (!WriteCp1252FileAtomic(path, text))
    ReportWriteFailure(path, errno);
  return 0;
}

std::optional<std::string> StagedSideText::Place(int type, int recordId, const std::string& text,
                                                 int withNamePart) {
  // Takes back an earlier placement first, because m_path and m_replaced hold just one.
  Undo();
  m_path = GetDocumentTextFileName(type, recordId, withNamePart);
  if (m_path.empty()) return WriteFailureText(m_path, 0);
  // The old bytes must be read before Commit puts the new text over them.
  m_replaced = ReadFileBytes(m_path);
  StagedFile file;
  if (!file.Write(m_path, Utf8ToCp1252(text)) || !file.Commit())
    return WriteFailureText(m_path, errno);
  // Set only after Commit, so Undo leaves the file alone when placing failed.
  m_placed = true;
  return std::nullopt;
}

void StagedSideText::Undo() {
  if (!m_placed) return;
  // Cleared before the restore, so a second Undo does nothing. Where no earlier bytes were read,
  // the placed file stays; SweepOrphanedSideTexts removes such a text once it is old enough and no
  // row reads it.
  m_placed = false;
  if (m_replaced && !WriteFileAtomic(m_path, *m_replaced)) ReportWriteFailure(m_path, errno);
}

// Gives 1 only when a file was really removed.
int DeleteDocumentSideText(int type, int recordId) {
  std::string path = GetDocumentTextFileName(type, recordId);
  if (path.empty() || !FileExists(path)) return 0;
  return ::unlink(path.c_str()) == 0 ? 1 : 0;
}

// An ID of 0 means the text is not stored yet and given is split instead. missing is set only when
// the file does not exist; a file that exists but cannot be read gives an empty text.
DocumentText ReadDocumentText(int type, int recordId, const std::string& given, Outcome* missing) {
  DocumentText read;
  std::vector<std::string> lines;
  if (recordId != 0) {
    std::string path = GetDocumentTextFileName(type, recordId);
    if (!FileExists(path)) {
      if (missing)
        *missing = Outcome::Failed(FailureKind::NotFound,
                                   "Die Datei '" + path + "' kann nicht geöffnet werden!");
    } else if (auto file = ReadCp1252Lines(path)) {
      lines = std::move(*file);
    }
  } else {
    SplitText(given, "\r\n", lines, true);
  }
  std::string& text = read.text;
  int& signature = read.signatureLine;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    bool marker = line.find("[[UNTERSCHRIFT]]") != std::string::npos ||
                  line.find("!!UNTERSCHRIFT") != std::string::npos;
    // Counted from 1; with several markers the last one wins.
    if (marker && HasSignature(type)) signature = int(i) + 1;
    text += line;
    text += "\r\n";
  }
  // Trims the text only: lineCount below still includes trailing blank lines.
  while (!text.empty() &&
         (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
    text.pop_back();
  if (type == kLetter && signature > 0) {
    int line = 0;
    int page = CountPages(signature, &line);
    // A marker on a page's last line has no remainder; it stands on that line, not on none.
    if (line == 0) {
      int capacity = page == 1 ? Config().BRIEFTEXTZEILEN[0] : Config().BRIEFTEXTZEILEN[1];
      line = capacity > 0 ? capacity : signature;
    }
    signature = page * 1000 + line;
  }
  read.lineCount = int(lines.size());
  return read;
}

}  // namespace kalvo
