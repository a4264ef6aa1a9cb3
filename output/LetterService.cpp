#include "output/LetterService.h"

#include <cstdio>
#include <string>

#include "documents/DocumentRecord.h"
#include "documents/SideTexts.h"
#include "documents/store/DocumentMarks.h"
#include "core/LogSink.h"
#include "core/MessageBox.h"
#include "core/config/ConfigValues.h"
#include "core/config/PrintLayout.h"
#include "output/OutputDocument.h"
#include "output/OutputState.h"
#include "output/PdfMail.h"
#include "printing/render/RenderState.h"

namespace kalvo {
namespace {

std::string Format(const char* format, long number) {
  char buf[256];
  std::snprintf(buf, sizeof buf, format, number);
  return buf;
}

void ShowStatus(const std::string& text, long docNr) {
  if (OutputHooks().showStatus)
    OutputHooks().showStatus(text, docNr);
  else
    LogToEventLog(docNr, text);
}

}  // namespace

void SendToLetterService(const OutputRequest& request) {
  const ConfigValues& c = Config();
  if (c.BRIEFDIENSTPARTNER.empty() ||
      c.POSVARRAUSER.find(c.BRIEFDIENSTPARTNER) == std::string::npos) {
    ShowMessage("Sie haben keinen Posvarra Benutzernamen eingegeben!\n\nAnmelden bei Posvarra "
                "einfach unter " +
                c.BRIEFDIENSTANMELDUNG + ".");
    NoteOutputOutcome(false);
    return;
  }
  const int id = request.documentId;
  if (id <= 0 || OutputHooks().loadDocument(id) <= 0) {
    ShowMessage("Es wurde kein Dokument selektiert oder gelesen!");
    NoteOutputOutcome(false);
    return;
  }
  // The output routine hands a letter-service document back unless it is already on its way
  // there.
  FlagScope dispatch(SelectedDispatch(), kDispatchLetterService);
  FlagScope flag(LetterServiceOutput(), 1);
  DocumentRecord& doc = CurrentDocument();
  doc.RecalcTotals();
  if (IsCorrespondenceType(doc.DOCTYPE))
    ReadDocumentSideText(doc.DOCTYPE, doc.ID, 0);
  if (doc.AUSGABE == 3 &&
      ShowMessage("Wollen Sie dieses Dokument wirklich nocheinmal über Posvarra verschicken?",
                  MessageButtons::YesNo) != DialogResult::Yes) {
    NoteOutputOutcome(false);
    return;
  }

  const MailOutcome outcome = PrintPdfAndMail(request);
  const long number = CurrentDocument().DOCNR;
  if (outcome == MailOutcome::NotSent) {
    ShowStatus(Format("Dokument Nr.: '%ld' wurde nicht an Posvarra abgeschickt", number), number);
    return;
  }
  if (RecordDocumentOutput(id, Layout().OutputMode) == 1) OutputHooks().loadDocumentForOutput(id);
  ShowStatus(Format(outcome == MailOutcome::Sent
                        ? "Dokument Nr.: '%ld' wurde via E-Mail an Posvarra abgeschickt"
                        : "Dokument Nr.: '%ld' wurde für Posvarra an das E-Mail-Programm übergeben",
                    number),
             number);
}

}  // namespace kalvo
