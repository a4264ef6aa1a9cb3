#pragma once
// The free text of an SMS, e-mail, letter or receipt lives in a small Windows-1252 file per
// document, named after its type and record ID.
#include <optional>
#include <string>

#include "documents/DocumentRecord.h"
#include "platform/Files.h"

namespace kalvo {

// The side text file of a document; empty for a type without one (unless a name part is asked
// for). In the mail-job server's account work the file lies in the account's folder.
std::string GetDocumentTextFileName(int type, int recordId, int withNamePart = 0,
                                    int accountFlag = 0);
// Replaces the file with the text (temporary file and rename); failures are shown and logged.
// Result 0.
int WriteDocumentSideText(int type, int recordId, const std::string& text, int withNamePart = 0);
// The text file of a document that is being stored: staged beside its place before the store
// commits the rows, put in place after, so a stored document never lacks its text.
class StagedSideText {
 public:
  // nullopt when the text is staged; else the message why the file cannot be written (nothing
  // is shown: the save shows it once it has rolled back).
  std::optional<std::string> Stage(int type, int recordId, const std::string& text,
                                   int withNamePart = 0);
  // Renames the staged file into place; a failure is shown and logged like a failed write.
  bool Publish();

 private:
  StagedFile file_;
  std::string path_;
};

// 1 when a file existed and was deleted, else 0.
int DeleteDocumentSideText(int type, int recordId);
// Reads the file (record ID not 0; a missing one is told) or splits the given text at CRLF into
// trimmed lines.
DocumentText ReadDocumentText(int type, int recordId, const std::string& given = {});

}  // namespace kalvo
