#pragma once
// The free text of an SMS, e-mail, letter or receipt lives in a small Windows-1252 file per
// document, named after its type and record ID.
#include <optional>
#include <string>

#include "documents/DocumentRecord.h"
#include "core/Outcome.h"
#include "platform/Files.h"

namespace kalvo {

// The side text file of a document; empty for a type without one (unless a name part is asked
// for). In the mail-job server's account work the file lies in the account's folder.
std::string GetDocumentTextFileName(int type, int recordId, int withNamePart = 0,
                                    int accountFlag = 0);
// Replaces the file with the text (temporary file and rename); failures are shown and logged.
// Result 0.
int WriteDocumentSideText(int type, int recordId, const std::string& text, int withNamePart = 0);
// The text file of a document that is being stored, put in place before the store commits its
// rows: a stored row then always finds its text. A text whose rows did not commit is taken back
// only where it replaced one; a new one stays, since the rows may have committed unseen (a lost
// reply), and a text without its row is never read while a row without its text is lost work.
class StagedSideText {
 public:
  // nullopt when the text is in place; else the message why the file cannot be written (nothing
  // is shown: the save shows it once it has rolled back).
  [[nodiscard]] std::optional<std::string> Place(int type, int recordId, const std::string& text,
                                                 int withNamePart = 0);
  // The rows did not commit: the text that was replaced comes back.
  void Undo();

 private:
  std::string m_path;
  std::optional<std::string> m_replaced;  // the bytes of the file the text replaced
  bool m_placed = false;
};

// 1 when a file existed and was deleted, else 0.
int DeleteDocumentSideText(int type, int recordId);
// Reads the file (record ID not 0) or splits the given text at CRLF into trimmed lines. A
// missing file reads as no text; why is put in *missing for the caller to tell.
DocumentText ReadDocumentText(int type, int recordId, const std::string& given = {},
                              Outcome* missing = nullptr);

}  // namespace kalvo
