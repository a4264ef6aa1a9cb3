/*
 * Sends a stored document to the letter service by mail and marks it as output once the mail is
 * out. Account, document and a possible repeat are checked first, and each early return there
 * reports NoteOutcome(false). The PDF and mail come from PrintPdfAndMail; its result decides the
 * status line and whether RecordDocumentOutput runs.
 */
#include "output/LetterService.h"

#include <cstdio>
#include <string>

#include "documents/DocumentRecord.h"
#include "documents/SideTexts.h"
#include "documents/store/DocumentMarks.h"
#include "core/LogSink.h"
#include "core/config/ConfigValues.h"
#include "output/OutputDocument.h"
#include "output/OutputState.h"
#include "output/PdfMail.h"

namespace kalvo {
namespace {

std::string Format(const char* format, long number) {
  // Text beyond 255 bytes is cut; the format must hold exactly one %ld.
  char buf[256];
  std::snprintf(buf, sizeof buf, format, number);
  return buf;
}

}  // namespace

bool LetterServiceAccountSet() {
  const ConfigValues& c = Config();
  // An empty partner name would be found at position 0 of every user name, so it is ruled out
  // first.
  return !c.BRIEFDIENSTPARTNER.empty() &&
         c.POSVARRAUSER.find(c.BRIEFDIENSTPARTNER) != std::string::npos;
}

Outcome SendToLetterService(const OutputRequest& asked, const DocumentRecord* loaded,
                            const LoadedPrinterSet& printers, OutputPrompts& prompts) {
  const ConfigValues& c = Config();
  if (!LetterServiceAccountSet()) {
    prompts.NoteOutcome(false);
    return Outcome::Failed(FailureKind::Refused,
                           "Sie haben keinen Posvarra Benutzernamen eingegeben!\n\nAnmelden bei "
                           "Posvarra einfach unter " +
                               c.BRIEFDIENSTANMELDUNG + ".");
  }
  const int id = asked.documentId;
  if (id <= 0 || !loaded) {
    prompts.NoteOutcome(false);
    return Outcome::Failed(FailureKind::NotFound, kNoDocumentRead);
  }
  const DocumentRecord& doc = *loaded;
  // The output routine hands a letter-service document back unless it is already on its way
  // there.
  OutputRequest request = asked;
  request.letterServiceAsked = true;
  // OutputDocument copies this flag into the PageContext that the pages are drawn with.
  request.letterService = true;
  // A missing text file is told before the question below.
  if (IsCorrespondenceType(doc.DOCTYPE)) {
    Outcome missing;
    (void)ReadDocumentText(doc.DOCTYPE, doc.ID, {}, &missing);
    if (!missing.Ok()) prompts.Tell(missing.Message());
  }
  // Declining returns a successful Outcome, so the caller has no failure to show.
  if (doc.AUSGABE == 3 &&
      !prompts.Confirm("Wollen Sie dieses Dokument wirklich nocheinmal über Posvarra verschicken?")) {
    prompts.NoteOutcome(false);
    return {};
  }

  const MailResult mailed = PrintPdfAndMail(request, doc, printers, prompts);
  const MailOutcome outcome = mailed.outcome;
  const long number = doc.DOCNR;
  // NotSent alone leaves the document unmarked; a mail merely handed to the mail program is
  // recorded like a sent one.
  if (outcome == MailOutcome::NotSent) {
    prompts.ShowStatus(Format("Dokument Nr.: '%ld' wurde nicht an Posvarra abgeschickt", number), number);
    return mailed.failure;
  }
  // Recorded as an output by document, the mode the command runs in.
  if (RecordDocumentOutput(id, kModeByDocument, doc, prompts)) prompts.OutputRecorded(id);
  prompts.ShowStatus(Format(outcome == MailOutcome::Sent
                        ? "Dokument Nr.: '%ld' wurde via E-Mail an Posvarra abgeschickt"
                        : "Dokument Nr.: '%ld' wurde für Posvarra an das E-Mail-Programm übergeben",
                    number),
             number);
  return mailed.failure;
}

}  // namespace kalvo
