#include "documents/SideTexts.h"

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

std::string g_sideText;
int g_signatureLine = 0;
const bool g_registered = RegisterGlobalReset([] {
  g_sideText.clear();
  g_signatureLine = 0;
});

bool HasSignature(int type) { return IsDunningLetterType(type) || type == kLetter; }

std::string Id7(int recordId, char letter) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%07d%c.TXT", recordId, letter);
  return buf;
}

std::string WriteFailureText(const std::string& fileName) {
  return "Fehler:Auf Datei '" + fileName + "' kann nicht geschrieben werden!";
}

void ReportWriteFailure(const std::string& fileName) {
  const std::string text = WriteFailureText(fileName);
  LogToEventLog(State().LastAssignedDocumentNumber, text);
  SystemMessageBox(text, true);
}

}  // namespace

std::string& SideText() { return g_sideText; }
int& SignatureLine() { return g_signatureLine; }

std::string GetDocumentTextFileName(int type, int recordId, int withNamePart, int accountFlag) {
  int account = State().ServerClientNumber > 0 ? State().ServerClientNumber : accountFlag;
  bool inAccount = accountFlag > 0 || State().ServerClientNumber > 0;
  std::string folder = inAccount ? AccountFolder(account) : EnsureTrailingSlash(Paths().DocDataFolder);
  std::string namePart;
  if (withNamePart && !inAccount)
    namePart = "N" + std::to_string(type) + ReplaceAll(Paths().WorkstationId, ".", "");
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

int WriteDocumentSideText(int type, int recordId, const std::string& text, int withNamePart) {
  std::string path = GetDocumentTextFileName(type, recordId, withNamePart);
  if (path.empty() || !WriteCp1252FileAtomic(path, text)) ReportWriteFailure(path);
  return 0;
}

std::optional<std::string> StagedSideText::Stage(int type, int recordId, const std::string& text,
                                                 int withNamePart) {
  path_ = GetDocumentTextFileName(type, recordId, withNamePart);
  if (!path_.empty() && file_.Write(path_, Utf8ToCp1252(text))) return std::nullopt;
  return WriteFailureText(path_);
}

bool StagedSideText::Publish() {
  if (file_.Commit()) return true;
  ReportWriteFailure(path_);
  return false;
}

int DeleteDocumentSideText(int type, int recordId) {
  std::string path = GetDocumentTextFileName(type, recordId);
  if (path.empty() || !FileExists(path)) return 0;
  return ::unlink(path.c_str()) == 0 ? 1 : 0;
}

int ReadDocumentSideText(int type, int recordId, int, const std::string& text) {
  if (HasSignature(type)) g_signatureLine = 0;
  std::vector<std::string> lines;
  if (recordId != 0) {
    std::string path = GetDocumentTextFileName(type, recordId);
    if (!FileExists(path)) {
      ShowMessage("Die Datei '" + path + "' kann nicht geöffnet werden!");
    } else if (auto read = ReadCp1252Lines(path)) {
      lines = std::move(*read);
    }
  } else {
    SplitText(text, "\r\n", lines, true);
  }
  g_sideText.clear();
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    bool marker = line.find("[[UNTERSCHRIFT]]") != std::string::npos ||
                  line.find("!!UNTERSCHRIFT") != std::string::npos;
    if (marker && HasSignature(type)) g_signatureLine = int(i) + 1;
    g_sideText += line;
    g_sideText += "\r\n";
  }
  while (!g_sideText.empty() && (g_sideText.back() == ' ' || g_sideText.back() == '\t' ||
                                 g_sideText.back() == '\r' || g_sideText.back() == '\n'))
    g_sideText.pop_back();
  if (type == kLetter && g_signatureLine > 0) {
    int line = 0;
    int page = CountPages(g_signatureLine, &line);
    // A marker on a page's last line has no remainder; it stands on that line, not on none.
    if (line == 0) {
      int capacity = page == 1 ? Config().BRIEFTEXTZEILEN[0] : Config().BRIEFTEXTZEILEN[1];
      line = capacity > 0 ? capacity : g_signatureLine;
    }
    g_signatureLine = page * 1000 + line;
  }
  return int(lines.size());
}

}  // namespace kalvo
