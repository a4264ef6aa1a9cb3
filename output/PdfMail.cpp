#include "output/PdfMail.h"

#include <cstdio>
#include <unistd.h>
#include <vector>

#include "documents/DocumentRecord.h"
#include "documents/Placeholders.h"
#include "documents/store/DocumentMarks.h"
#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/LogSink.h"
#include "core/NumberText.h"
#include "core/TextHelpers.h"
#include "core/Vocabulary.h"
#include "core/cipher/EncryptedCopy.h"
#include "core/config/ConfigLock.h"
#include "core/config/ConfigValues.h"
#include "core/config/TextFileLines.h"
#include "messaging/SendMail.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "output/OutputDocument.h"
#include "output/OutputState.h"

namespace kalvo {
namespace {

constexpr int kPdfLooks = 25;
constexpr int kPdfPauseMs = 500;

std::string Format(const char* format, const std::string& a, const std::string& b = {}) {
  std::vector<char> buf(a.size() + b.size() + 512);
  std::snprintf(buf.data(), buf.size(), format, a.c_str(), b.c_str());
  return buf.data();
}

size_t Utf8Length(const std::string& text) {
  size_t n = 0;
  for (unsigned char ch : text)
    if ((ch & 0xC0) != 0x80) ++n;
  return n;
}

long long FileSize(const std::string& path) {
  auto bytes = ReadFileBytes(path);
  return bytes ? static_cast<long long>(bytes->size()) : -1;
}

struct MailTexts {
  std::string subject;
  std::string bodyFile;
  const char* key;  // the profile key that names the body file
};

MailTexts TextsFor(int type) {
  const ConfigValues& c = Config();
  if (type == kInvoice)
    return {"Rechnung Nr.: !!DOKUNR lt. Auftrag", c.EMAILTEXTRECH, "EMAILTEXTRECH"};
  if (IsDunningLetterType(type))
    return {"Mahnung Dokumentnr.: !!DOKUNR", c.EMAILTEXTMAHN, "EMAILTEXTMAHN"};
  return {"!!DOKUTYPE Nr.: !!DOKUNR lt. Anforderung", c.EMAILTEXTDOC, "EMAILTEXTDOC"};
}

// Why no mail can go out, naming what the user has to fill in; empty when nothing is missing.
std::string MissingForMail(const MailTexts& texts, bool bodyRead, const std::string& file,
                           bool letterService) {
  const ConfigValues& c = Config();
  if (!letterService) {
    if (texts.bodyFile.empty())
      return Format("Es ist keine E-Mail-Textdatei eingestellt (%s): PDF-Dokument '%s' wurde "
                    "nicht versendet!",
                    texts.key, file);
    if (!bodyRead)
      return Format(
          "Die E-Mail-Textdatei '%s' fehlt oder ist leer: PDF-Dokument '%s' wurde nicht versendet!",
          Paths().dataFolder + texts.bodyFile, file);
  }
  // Only the program's own client needs a server; the other ways hand the mail on.
  if (c.MAPIINTERFACE == 0 && Trim(c.SMTPSERVER).empty())
    return Format("Es ist kein SMTP-Server eingestellt (SMTPSERVER): PDF-Dokument '%s' wurde "
                  "nicht versendet!",
                  file);
  return {};
}

}  // namespace

std::string MailPdfFileName(int type, int number) {
  // The type name already says "Honorarnote" for invoices when the profile asks for it.
  return Config().PDFVERZEICHNIS + OutputDocumentName(type, number) + ".pdf";
}

std::string LetterServiceSubject(int number, const std::string& user, int country,
                                 int dispatch) {
  const int colour = dispatch == 6 || dispatch == 8 ? 1 : 0;
  const int registered = dispatch == 7 || dispatch == 8 ? 1 : 0;
  const std::string name = ReplaceAll(user, Config().BRIEFDIENSTPARTNER, "");
  std::vector<char> buf(name.size() + 256);
  std::snprintf(buf.data(), buf.size(),
                "%ld//USER:%s//TYPE:PDF//FREIGABE:1//KALVENTO:%d//LAND:%d//Farbe:%d//"
                "Einschreiben:%d",
                long(number), name.c_str(), 100101, country, colour, registered);
  return buf.data();
}

namespace {

MailResult WriteAndSend(const OutputRequest& request, const DocumentRecord& doc,
                        const LoadedPrinterSet& printers, OutputPrompts& prompts) {
  const ConfigValues& c = Config();
  const std::string copyRecipient = c.KOPIEEMAIL;
  const bool letterService = request.letterService;
  OutputRequest pdf = request;
  pdf.mode = kModePdf;
  pdf.pdfForMail = true;
  // Asked for by name, the PDF is written whatever the document's dispatch kind.
  pdf.letterServiceAsked = true;
  const OutputResult out = OutputDocument(pdf, doc, printers, prompts);
  // Why nothing was written goes up as it stands.
  if (!out.started) return {MailOutcome::NotSent, out.failure};
  // A PDF written but broken is told before the mail is asked for; its mail goes on.
  if (!out.failure.Ok()) prompts.Tell(out.failure.Message());

  const int id = request.documentId;
  std::string recipient = request.copy ? copyRecipient : doc.EMAIL;
  if (c.EMAILDIALOG) {
    if (Utf8Length(recipient) <= 3) {
      const std::string text =
          Format("Eine ungültige oder keine E-Mail Adresse '%s' wurde eingegeben!", recipient);
      LogToEventLog(doc.DOCNR, text);
      return {MailOutcome::NotSent,
              Outcome::Failed(FailureKind::Refused,
                              text +
                                  "\nBitte korrigieren Sie die E-Mail Adresse über "
                                  "Adressen->Bearbeite Adresse... (ALT-F5) und speichern Sie "
                                  "das Dokument mit F4.")};
    }
    if (!prompts.Confirm(Format("Soll dieses Dokument an '%s' via E-Mail versendet werden?", recipient)))
      return {};
  }
  const int type = doc.DOCTYPE;
  if (IsElectronicMessageType(type)) return {};

  const MailTexts texts = TextsFor(type);
  const std::string file = MailPdfFileName(type, doc.DOCNR);
  std::vector<std::string> lines;
  // A body file that cannot be read gives the mail no text of its own, as a missing one does.
  if (!texts.bodyFile.empty())
    static_cast<void>(ReadTextFileLines(Paths().dataFolder + texts.bodyFile, lines));
  MailOutcome outcome = MailOutcome::NotSent;
  Outcome failure;
  std::string attachment = file;
  // The letter service's mail has its own fixed text and needs no body file.
  const std::string missing = MissingForMail(texts, !lines.empty(), file, letterService);
  if (missing.empty()) {
    std::string body;
    for (size_t i = 0; i < lines.size(); ++i) body += (i ? "\r\n" : "") + lines[i];
    std::string subject = texts.subject;
    ExpandPlaceholders(Config(), 0, body, doc);
    ExpandPlaceholders(Config(), 0, subject, doc);

    // A PDF written by a printer driver may still be growing; one the own writer reported
    // broken will not become whole by waiting.
    bool complete = FileEndsWithText(file, "%%EOF") == 1;
    for (int look = 1; !complete && !(out.pdf && !out.pdfWhole) && look < kPdfLooks; ++look) {
      Clock::Pause(kPdfPauseMs);
      complete = FileEndsWithText(file, "%%EOF") == 1;
    }
    if (complete) {
      if (letterService) {
        recipient = c.POSVARRAEMAIL;
        subject = LetterServiceSubject(doc.DOCNR, c.POSVARRAUSER, doc.LAND, doc.VERSAND);
        body = "Kalvento Dokument im Anhang für Posvarra.";
        if (c.POSVARRAVERSCHL) attachment = MakeEncryptedCopy(file);
      }
      if (!attachment.empty()) {
        const MailSendResult mailed = SendMail(c.SMTPSERVER, c.ABSENDEREMAIL, recipient,
                                               c.BCCEMAIL, subject, body, attachment);
        // Told as the mail fails, before the status line says it was not sent.
        if (!mailed.failure.Ok()) prompts.Tell(mailed.failure.Message());
        if (mailed.sent == 1)
          outcome = MailOutcome::Sent;
        else if (MailHandedOn(mailed.sent))
          outcome = MailOutcome::HandedToMailProgram;
      }
      // Only a mail that went out is reported as sent.
      switch (outcome) {
        case MailOutcome::Sent:
          prompts.ShowStatus(Format("PDF-Dokument '%s' wurde an '%s' versendet!", file, recipient),
                     doc.DOCNR);
          break;
        case MailOutcome::HandedToMailProgram:
          prompts.ShowStatus(Format("PDF-Dokument '%s' wurde für '%s' an das E-Mail-Programm übergeben!",
                            file, recipient),
                     doc.DOCNR);
          break;
        case MailOutcome::NotSent:
          prompts.ShowStatus(Format("PDF-Dokument '%s' wurde nicht an '%s' versendet!", file, recipient),
                     doc.DOCNR);
          break;
      }
      if (request.multiUser) CloseConfigLockFile();
      if (outcome != MailOutcome::NotSent && !request.copy && !letterService &&
          RecordDocumentOutput(id, kModePdf, doc, prompts))
        prompts.OutputRecorded(id);
    } else {
      const std::string text =
          Format("PDF-Dokument '%s' wurde nicht gefunden und nicht versendet!", file);
      LogToEventLog(doc.DOCNR, text);
      failure = Outcome::Failed(FailureKind::Device, text);
    }
  } else {
    // Without its covering text or its server no mail goes out; the user must learn why.
    LogToEventLog(doc.DOCNR, missing);
    failure = Outcome::Failed(FailureKind::Refused, missing);
  }
  if (!out.pdfTooSmall && FileExists(file) && FileSize(file) < 50) {
    const std::string text = Format(
        "PDF-Dokument '%s' wurde nicht korrekt erstellt!\n\nWarscheinliche Ursache: Ihre "
        "Logo-Datei ist mit 16 Farben gespeichert.\nBitte ändern Sie die Farbtiefe auf 256 "
        "Farben.",
        file);
    LogToEventLog(doc.DOCNR, text);
    // Two faults of one run are told in the order they came.
    if (!failure.Ok()) prompts.Tell(failure.Message());
    failure = Outcome::Failed(FailureKind::Device, text);
  }
  // The mail program of a hand-off reads the file later; a failed mail keeps it for another try.
  if (c.POSVARRAVERSCHL && !attachment.empty() && outcome == MailOutcome::Sent)
    ::unlink(attachment.c_str());
  return {outcome, failure};
}

}  // namespace

MailResult PrintPdfAndMail(const OutputRequest& request, const DocumentRecord& doc,
                           const LoadedPrinterSet& printers, OutputPrompts& prompts) {
  MailResult result = WriteAndSend(request, doc, printers, prompts);
  if (!request.copy) prompts.NoteOutcome(result.outcome != MailOutcome::NotSent);
  return result;
}

}  // namespace kalvo
