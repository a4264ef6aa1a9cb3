#include "output/OutputDocument.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>

#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/LogSink.h"
#include "core/NumberText.h"
#include "core/Pagination.h"
#include "core/PrintGeometry.h"
#include "core/Vocabulary.h"
#include "core/config/ConfigValues.h"
#include "core/config/PrintLayout.h"
#include "core/valuetable/StoredValues.h"
#include "documents/DocumentRecord.h"
#include "documents/SideTexts.h"
#include "documents/VatRateLimit.h"
#include "documents/store/DocumentMarks.h"
#include "documents/store/DocumentStoreDb.h"
#include "output/OutputPlan.h"
#include "output/OutputState.h"
#include "platform/Decimal.h"
#include "platform/Files.h"
#include "printing/CPage.h"
#include "printing/CPrinterSettings.h"
#include "printing/CurrentPrinter.h"
#include "printing/PdfComponent.h"
#include "printing/PrinterBackend.h"
#include "printing/PrinterRoles.h"
#include "printing/render/DocumentPage.h"
#include "printing/reports/ReportPdf.h"

namespace kalvo {
namespace {

constexpr int kMaxPages = 31;

std::string DocumentName(const ConfigValues& c, int type, int number) {
  return c.PDFDATEIPRAEFIX + GetDocumentTypeName(type) + LongToText(number);
}

std::string Format(const char* format, const std::string& text) {
  std::vector<char> buf(text.size() + 512);
  std::snprintf(buf.data(), buf.size(), format, text.c_str());
  return buf.data();
}

std::string Format(const char* format, long number) {
  char buf[256];
  std::snprintf(buf, sizeof buf, format, number);
  return buf;
}

std::string PrinterNotOpened(const std::string& name, int role) {
  return PrinterNotOpenedMessage(name, role);
}

constexpr const char* kNotDeleted =
    "Die Datei '%s' konnte nicht gelöscht werden!\nMöglicherweise ist diese Datei in einem "
    "Acrobat(C) Programm geöffnet.\n\nBitte schließen Sie dieses Dokument und klicken Sie auf "
    "OK!";
constexpr const char* kExistingNotDeleted =
    "Die bereits bestehende Datei '%s' konnte nicht gelöscht werden!\nMöglicherweise ist diese "
    "Datei in einem Acrobat(C) Programm geöffnet.\n\nBitte schließen Sie dieses Dokument und "
    "klicken Sie auf OK!";
constexpr const char* kBrokenPdf =
    "PDF-Dokument '%s' wurde nicht korrekt erstellt!\n\nWarscheinliche Ursache: Ihre Logo-Datei "
    "ist mit 16 Farben gespeichert.\nBitte ändern Sie die Farbtiefe auf 256 Farben.";

// Deletes the file; when it stays, the user is asked to close it and it is deleted once more.
void DeleteOldFile(const std::string& path, const char* message, OutputPrompts& prompts) {
  ::unlink(path.c_str());
  if (!FileExists(path)) return;
  prompts.Tell(Format(message, path));
  ::unlink(path.c_str());
}

Outcome DeviceFailure(std::string text) { return Outcome::Failed(FailureKind::Device, std::move(text)); }

// Once per printer and run: a batch of documents would otherwise ask at every one.
void WarnOneSidedPrinter(const std::string& queue, OutputPrompts& prompts) {
  static std::set<std::string> warned;
  static const bool reset = RegisterGlobalReset([] { warned.clear(); });
  (void)reset;
  if (!warned.insert(queue).second) return;
  prompts.Tell(Format(
      "\"Duplex verwenden\" ist eingeschaltet, aber der Drucker '%s' druckt nur einseitig!\n"
      "Die leere Rückseite einseitiger Dokumente wird auf diesem Drucker nicht gedruckt, jede "
      "weitere Seite kommt auf ein eigenes Blatt.\n\nBitte schalten Sie \"Duplex verwenden\" "
      "unter Datei->Druckereinstellungen aus oder wählen Sie dort einen Drucker, der beidseitig "
      "druckt.",
      queue));
}

// After a follow job failed: what of the document did reach paper, and where.
std::string PartPrintedMessage(const PrintedPart& part) {
  char buf[512];
  std::snprintf(buf, sizeof buf,
                "Achtung: %s des Dokuments %s bereits auf dem Drucker '%s' gedruckt worden, die "
                "folgenden Seiten nicht!\nDas Dokument wurde nicht als gedruckt vermerkt.",
                part.pages == 1 ? "Seite 1" : ("Die Seiten 1 bis " + std::to_string(part.pages)).c_str(),
                part.pages == 1 ? "ist" : "sind", part.queue.c_str());
  return buf;
}

long long FileSize(const std::string& path) {
  auto bytes = ReadFileBytes(path);
  return bytes ? static_cast<long long>(bytes->size()) : -1;
}

// Where the pages go: a print job, the PDF component's surface or the preview's.
struct Surface {
  std::unique_ptr<CPrinterSettings> working;
  std::unique_ptr<CurrentPrinterGuard> guard;
  std::unique_ptr<PrintJob> job;
  std::unique_ptr<PrintJob> held;  // the first job, held back while the follow job is drawn
  PdfComponent* pdf = nullptr;  // set while the run writes through the PDF component
  PageDevice* device = nullptr;
  PageRect rect;
  std::unique_ptr<CPage> page;

  void Build(PageRect r) {
    rect = r;
    page.reset();
    page = std::make_unique<CPage>(rect, *device, 1);
  }
  // Ends the current print job; why it could not be finished.
  Outcome EndJob() {
    page.reset();
    Outcome ended;
    if (job) ended = job->End();
    job.reset();
    guard.reset();
    working.reset();
    device = nullptr;
    return ended;
  }
};

// A job on a role's stored printer, made the application's printer while it runs. "Duplex
// verwenden" asks for both sides: the blank back of a one-page document and the follow-page
// rules count on it. copies, when not 0, replaces the role's own: the follow pages of a document
// come in as many copies as its first pages.
bool OpenRolePrinter(Surface& s, const LoadedPrinterSet& printers, int role,
                     const std::string& documentName, bool duplexSwitch, int copies = 0) {
  s.working = std::make_unique<CPrinterSettings>();
  s.working->CopyFrom(printers.ForRole(role));
  PrinterSettingsBlocks blocks = s.working->Blocks();
  if (!blocks.options && (duplexSwitch || copies > 0) && blocks.queueName &&
      !blocks.queueName->empty()) {
    blocks.options = PrinterOptions();
    blocks.options->deviceName = *blocks.queueName;
  }
  if (blocks.options) {
    TakeRolePaper(role, *blocks.options);
    if (duplexSwitch && blocks.options->duplex == 1) blocks.options->duplex = 2;
    if (copies > 0) blocks.options->copies = copies;
    s.working->SetBlocks(std::move(blocks));
  }
  s.guard = std::make_unique<CurrentPrinterGuard>(*s.working);
  s.job = StartApplicationPrinterJob(documentName);
  if (!s.job) return false;
  s.device = &s.job->Device();
  return true;
}

bool OpenNamedPrinter(Surface& s, const std::string& name, const std::string& documentName,
                      bool duplexSwitch, int copies = 1) {
  s.job = StartPrinterJobByName(name, documentName, duplexSwitch, copies);
  if (!s.job) return false;
  s.device = &s.job->Device();
  return true;
}

// In PDF output every page after the first is a new page of the component with its own
// page engine; on a printer the renderer's StartPage opens the next sheet.
int StartNextPdfPage(Surface& s) {
  if (!s.pdf) return 1;
  s.pdf->NewPage();
  PageDevice* dc = s.pdf->GetCanvasDC();
  if (!dc) return 0;
  s.device = dc;
  s.Build(s.rect);
  return 1;
}

int DrawPage(Surface& s, const DocumentRecord& doc, const RenderSettings& run,
             const PageContext& context, int slipFlag, int pageNo, OutputResult& result,
             OutputPrompts& prompts) {
  const DrawnPage drawn = PrintDocumentPage(*s.page, doc, run, context, slipFlag, pageNo);
  // What the page has to say is told as it is drawn, before the next page.
  for (const std::string& text : drawn.notices) prompts.Tell(text);
  if (drawn.drawn) ++result.pagesDrawn;
  // A page refused after others were drawn ends the run all the same: the first reason is told.
  if (!drawn.refusal.Ok() && result.failure.Ok()) result.failure = drawn.refusal;
  return drawn.more;
}

// Sets up the component for the document; the failure when the file cannot be written.
Outcome BeginPdf(Surface& s, const DocumentRecord& doc, const OutputRequest& request,
                 const ConfigValues& c, OutputResult& result, OutputPrompts& prompts) {
  PdfComponent& pdf = *ThePdfComponent();
  const std::string folder =
      request.backupPdf ? EnsureTrailingSlash(c.PDFSICHERUNGSPFAD) : c.PDFVERZEICHNIS;
  const std::string plain = folder + DocumentName(c, doc.DOCTYPE, doc.DOCNR) + ".pdf";
  const std::string name = MakePdfFileName(plain, request.backupPdf);
  result.pdfPath = name;
  ::unlink(name.c_str());
  if (FileExists(name)) {
    prompts.Tell(Format(kExistingNotDeleted, name));
    ::unlink(name.c_str());
  } else if (!IsFileWritable(name)) {
    ::unlink(name.c_str());
    return DeviceFailure(PdfFileNotCreatedMessage(name));
  }
  pdf.AddFont("Arial");
  pdf.AddFont("Arial Bold");
  pdf.SetFileName(name);
  const bool protect = request.copy && !c.KOPIEPASSWORT.empty();
  pdf.SetEncryption(protect ? 1 : 0);
  pdf.SetPassword(protect ? c.KOPIEPASSWORT : std::string());
  pdf.SetPageWidth(595);
  pdf.SetPageHeight(842);
  pdf.SetResolution(pdf.CanvasResolution());
  pdf.SetOpenAfterWrite(request.openAfterWrite ? 1 : 0);
  const bool begun = pdf.BeginDocument();
  pdf.SetInfoText(1, {});
  pdf.SetInfoText(2, {});
  pdf.SetInfoText(3, DocumentName(c, doc.DOCTYPE, doc.DOCNR));
  pdf.SetInfoText(4, doc.REFERENZ);
  pdf.SetPageWidth(595);
  pdf.SetPageHeight(842);
  s.device = pdf.GetCanvasDC();
  if (!begun || !s.device) {
    static_cast<void>(pdf.EndDocument());  // its file is removed below
    pdf.SetOpenAfterWrite(0);
    ::unlink(name.c_str());
    return DeviceFailure(PdfFileNotCreatedMessage(name));
  }
  s.pdf = &pdf;
  result.pdf = true;
  return {};
}

// Follow pages: after page 1 (and once more after page 2) the rest may move to printer 1 in a
// job of its own. False when the first job cannot be finished or printer 1 cannot be opened
// (result.failure says why).
bool PrintFollowPages(Surface& s, const RenderSettings& run, const LoadedPrinterSet& printers,
                      const PageContext& context, bool movesAfterPage1, const DocumentRecord& doc,
                      const std::string& printerName, int slipFlag, int firstResult,
                      const std::string& documentName, OutputResult& result,
                      OutputPrompts& prompts) {
  const bool account = run.serverClientNumber != 0;
  const int duplex = run.duplexPrinting;

  // Printer 1 is opened and asked before the first job is handed on, and the first job is held
  // back until the follow job was taken too: a follow printer that cannot take the rest must not
  // leave the slip page printed alone.
  auto moveToPrinter1 = [&]() {
    std::unique_ptr<PrintJob> first = std::move(s.job);
    s.page.reset();
    s.guard.reset();
    s.working.reset();
    s.device = nullptr;
    const std::string followName = documentName + "FortS";
    const int copies = first ? first->Copies() : 0;
    const bool opened = account ? OpenNamedPrinter(s, PrinterRoleName(1), followName, duplex != 0,
                                                   std::max(copies, 1))
                                : OpenRolePrinter(s, printers, 1, followName, duplex != 0, copies);
    if (!opened) {
      if (first) first->Abort();
      result.failure = DeviceFailure(PrinterNotOpened(PrinterRoleName(1), 1));
      return false;
    }
    if (!s.job->Facts().missingPaper.empty()) {
      if (first) first->Abort();
      s.job->Abort();
      result.failure =
          DeviceFailure(MissingPaperMessage(s.job->QueueName(), followName, s.job->Facts().missingPaper));
      return false;
    }
    if (!s.job->Facts().refusal.empty()) {
      if (first) first->Abort();
      s.job->Abort();
      result.failure =
          DeviceFailure(PrintJobRefusedMessage(s.job->QueueName(), documentName, s.job->Facts().refusal));
      return false;
    }
    if (first) {
      // The refusal is told as the first job ends, before anything of the follow job.
      if (const Outcome ended = first->EndHeld(); !ended.Ok()) {
        prompts.Tell(ended.Message());
        s.job->Abort();
        return false;
      }
      result.firstPart = {first->QueueName(), result.pagesDrawn};
      s.held = std::move(first);
    }
    result.jobNames.push_back(followName);
    s.Build(s.job->PageRectangle());
    return true;
  };

  int slip = slipFlag;
  int pageNo = 1;
  int more = firstResult;
  if (movesAfterPage1) {
    if (!moveToPrinter1()) return false;
  } else {
    if (!StartNextPdfPage(s)) return true;
    pageNo = 2;
    more = DrawPage(s, doc, run, context, slip, pageNo, result, prompts);
    if (more != 0 && CheckFollowPagePrinter(printerName, duplex, 2, slip, context.mode) &&
        !moveToPrinter1())
      return false;
  }
  // The A3 form carries its slip on page 1 only; the A4 form keeps the flag so the renderer
  // can put the slip on the last page.
  if (run.config.ERLAGSCHEINTYPE == 2) slip = 0;
  while (more != 0 && pageNo < kMaxPages) {
    if (!StartNextPdfPage(s)) break;
    ++pageNo;
    more = DrawPage(s, doc, run, context, slip, pageNo, result, prompts);
  }
  return true;
}

// How the document's jobs ended.
struct JobsEnded {
  Outcome outcome;           // the first failure
  bool partPrinted = false;  // the first job printed, the follow job did not
  std::string waitingOn;     // a stopped printer that holds a job of the document
};

// Ends the document's jobs. With a first job held, the follow job is held as well and both are
// released only once both were taken, so a printer that refuses its part leaves nothing printed
// and a second try prints the whole document once.
JobsEnded EndJobs(Surface& s) {
  JobsEnded out;
  std::unique_ptr<PrintJob> first = std::move(s.held);
  for (PrintJob* job : {first.get(), s.job.get()})
    if (job && job->Facts().stopped && out.waitingOn.empty()) out.waitingOn = job->QueueName();
  if (!first) {
    out.outcome = s.EndJob();
    return out;
  }
  s.page.reset();
  out.outcome = s.job->EndHeld();
  if (out.outcome.Ok()) out.outcome = first->Release();
  if (!out.outcome.Ok()) {
    first->Abort();
    s.job->Abort();
  } else if (out.outcome = s.job->Release(); !out.outcome.Ok()) {
    out.partPrinted = true;
  }
  (void)s.EndJob();
  if (!out.outcome.Ok()) out.waitingOn.clear();
  return out;
}

bool RecordOutput(const OutputResult& result, const OutputPlan& plan, const OutputRequest& request,
                  const DocumentRecord& doc, OutputPrompts& prompts) {
  if (plan.mode == kModePreview || request.backupPdf) return false;
  // A job that waits on a stopped printer has not been printed.
  if (!result.waitingOn.empty()) return false;
  // A PDF meant for e-mail is the dispatch only once the mail went out; the mail command
  // records it then.
  if (request.pdfForMail || plan.forcedPdf) return false;
  if (result.pagesDrawn == 0 || !result.ended) return false;
  if (result.pdf && !result.pdfWhole) return false;
  return RecordDocumentOutput(request.documentId, plan.mode, doc, prompts);
}

// An output that would have been recorded, of a document that was output before.
bool Reprinted(const OutputResult& result, const OutputPlan& plan, const OutputRequest& request,
               const DocumentRecord& doc) {
  return doc.AUSGABE != 0 && request.documentId > 0 && plan.mode != kModePreview &&
         !request.backupPdf && !request.pdfForMail && !plan.forcedPdf && result.pagesDrawn > 0 &&
         result.ended && result.waitingOn.empty() && (!result.pdf || result.pdfWhole);
}

}  // namespace

bool RecordDocumentOutput(int id, int mode, const DocumentRecord& doc, OutputPrompts& prompts) {
  const MarksWritten marked = SetDocumentOutput(id, mode, doc);
  for (const std::string& text : marked.messages) prompts.Tell(text);
  return marked.count == 1;
}

std::optional<PrinterSettingsBlocks> OutputPrompts::PrintDialog(const PrinterSettingsBlocks&) {
  return std::nullopt;
}

void OutputPrompts::ShowStatus(const std::string& text, long docNr) { LogToEventLog(docNr, text); }

void OutputPrompts::ClearStatus() {}

void OutputPrompts::OutputRecorded(int) {}

void OutputPrompts::NoteOutcome(bool) {}

std::string OutputDocumentName(int type, int number) {
  return DocumentName(Config(), type, number);
}

namespace {

OutputResult RunOutput(const OutputRequest& request, const DocumentRecord& record,
                       const RenderSettings& run, const LoadedPrinterSet& printers,
                       OutputPrompts& prompts) {
  const ConfigValues& c = run.config;
  OutputResult result;
  const int selectedId = request.documentId;
  const bool preview = request.mode == kModePreview;
  const int page = request.page;

  // 1. The document. A sixth VAT rate's lines would be printed outside every sum; the preview
  // shows any record.
  if (!preview) {
    result.failure = CheckDocumentVatRates(record);
    if (!result.failure.Ok()) return result;
  }
  if (!preview && record.VERSAND == kDispatchLetterService && !request.letterServiceAsked) {
    result.toLetterService = true;
    return result;
  }
  // The totals as the renderer shows them, whatever state the caller's record is in.
  DocumentRecord doc = record;
  doc.RecalcTotals();
  const int type = doc.DOCTYPE;
  if (!preview && IsTextDocumentType(type)) {
    // Without its text file the document is drawn without the text; the user learns why first.
    Outcome missing;
    doc.text = ReadDocumentText(type, doc.ID, {}, &missing);
    if (!missing.Ok()) prompts.Tell(missing.Message());
  }

  // The preview draws any type.
  if (!preview && !IsKnownDocumentType(type)) {
    result.failure = Outcome::Failed(FailureKind::Refused,
                                     Format("Dokumenttyp %ld kann nicht ausgegeben werden!", long(type)));
    return result;
  }

  // 2. to 5. Printer role and slip flag.
  OutputPlanInputs in;
  in.mode = request.mode;
  in.defaultPaymentKind = int(LeadingInteger(Stored().defaultPaymentMethod));
  in.accountActive = run.serverClientNumber != 0;
  in.slipType = c.ERLAGSCHEINTYPE;
  in.copyOutput = request.copy;
  in.a4SlipPrinterName = printers.a4SlipPrinterName;
  const OutputPlan plan = PlanOutput(doc, in);
  if (!plan.output) {
    if (!plan.message.empty()) result.failure = Outcome::Failed(FailureKind::Refused, plan.message);
    return result;
  }
  const int mode = plan.mode;
  PageContext context{.mode = mode, .letterService = request.letterService};
  const std::string printerName =
      plan.printerName.empty() ? PrinterRoleName(plan.role) : plan.printerName;
  const std::string documentName = DocumentName(c, type, doc.DOCNR);
  const bool toPdf = mode == kModePdf && ThePdfComponent() != nullptr;
  if (mode == kModePdf && !request.backupPdf)
    DeleteOldFile(c.PDFVERZEICHNIS + documentName + ".pdf", kNotDeleted, prompts);

  // 6. to 8. The surface and the job.
  Surface s;
  const bool account = run.serverClientNumber != 0;
  if (mode == kModePrintDialog) {
    std::optional<PrinterSettingsBlocks> chosen = prompts.PrintDialog(printers.ForRole(1).Blocks());
    if (!chosen) return result;
    s.working = std::make_unique<CPrinterSettings>();
    s.working->SetBlocks(*chosen);
    s.guard = std::make_unique<CurrentPrinterGuard>(*s.working);
    s.job = StartApplicationPrinterJob(documentName);
    if (!s.job) {
      result.failure = DeviceFailure(PrinterNotOpened(s.working->GetPrinterName(), 1));
      return result;
    }
    s.device = &s.job->Device();
  } else if (account && !preview && !toPdf) {
    if (!OpenNamedPrinter(s, printerName, documentName, run.duplexPrinting != 0)) {
      result.failure = DeviceFailure(PrinterNotOpened(PrinterRoleName(1), 1));
      return result;
    }
  } else if (preview) {
    if (!request.previewDc) return result;
    s.device = request.previewDc;
  } else if (toPdf) {
    result.failure = BeginPdf(s, doc, request, c, result, prompts);
    if (!result.failure.Ok()) return result;
  } else if (!OpenRolePrinter(s, printers, plan.role, documentName, run.duplexPrinting != 0)) {
    result.failure = DeviceFailure(PrinterNotOpened(printerName, plan.role));
    return result;
  }
  // A printer without the sheet would get the page fitted onto another one.
  if (s.job && !s.job->Facts().missingPaper.empty()) {
    result.failure =
        DeviceFailure(MissingPaperMessage(s.job->QueueName(), documentName, s.job->Facts().missingPaper));
    s.job->Abort();
    return result;
  }
  if (s.job) result.jobNames.push_back(documentName);
  if (s.job && run.duplexPrinting != 0 && !s.job->Facts().twoSided)
    WarnOneSidedPrinter(s.job->QueueName(), prompts);
  result.started = true;
  PageRect rect{0, 0, s.device->HorzRes(), s.device->VertRes()};
  if (toPdf) rect.bottom += 200;
  s.Build(rect);

  // 9. and 10. The pages.
  bool complete = true;
  int slip = preview ? plan.slipFlag : FirstPageSlipFlag(type, mode, plan.slipFlag);
  if (page > 0) {
    if (plan.paymentKind == 0 && c.ERLAGSCHEINTYPE == 1 && mode == kModePreview && type == kInvoice &&
        !request.withoutSlip)
      slip = 1;
    DrawPage(s, doc, run, context, slip, page, result, prompts);
  } else {
    // A fax document's follow pages are drawn as the fax printer gets them.
    PageContext follow = context;
    if (doc.VERSAND == kDispatchFax) follow.mode = kModeFax;
    // Whether the follow pages move to printer 1 after page 1 decides the slip flag of page 2,
    // and with it the rows of every page: the plan is made before page 1 is drawn.
    const bool movesAfterPage1 =
        CheckFollowPagePrinter(printerName, run.duplexPrinting, 1, slip, follow.mode) != 0;
    const int secondSlip = movesAfterPage1 && c.ERLAGSCHEINTYPE == 2 ? 0 : slip;
    const ItemPagePlan itemPages = PlanDocumentPages(run, doc, slip, secondSlip);
    context.itemPages = follow.itemPages = &itemPages;
    int first = DrawPage(s, doc, run, context, slip, 1, result, prompts);
    if (first > 1 && mode != kModeSlipOnly) {
      complete = PrintFollowPages(s, run, printers, follow, movesAfterPage1, doc, printerName,
                                  slip, first, documentName, result, prompts);
    } else if (run.duplexPrinting != 0 && !toPdf && result.pagesDrawn > 0 &&
               (!s.job || s.job->TwoSided())) {
      // The back of a single sheet stays empty, so the next document starts on a new sheet. On
      // a job that goes out one-sided that back would be a blank sheet of its own.
      s.device->StartPage();
      s.device->EndPage();
    }
  }

  // 11. The end.
  bool ended = true;
  // A refused document leaves no empty sheet behind.
  if (s.job && result.pagesDrawn == 0) {
    s.job->Abort();
    if (s.held) s.held->Abort();
  }
  bool partPrinted = false;
  if (s.job) {
    // Told as the job ends, before what the run says of it.
    const JobsEnded end = EndJobs(s);
    if (!end.outcome.Ok()) prompts.Tell(end.outcome.Message());
    ended = end.outcome.Ok();
    partPrinted = end.partPrinted;
    result.waitingOn = end.waitingOn;
  }
  // A second fault of the run: the first is told now, as it came, and the run ends on this one.
  auto failAgain = [&](Outcome failure) {
    if (!result.failure.Ok()) prompts.Tell(result.failure.Message());
    result.failure = std::move(failure);
  };
  if (!partPrinted) result.firstPart = {};
  if (!ended && partPrinted) failAgain(DeviceFailure(PartPrintedMessage(result.firstPart)));
  s.page.reset();
  if (toPdf) {
    const bool written = s.pdf->EndDocument();
    s.pdf->SetOpenAfterWrite(0);
    result.pdfWhole = written && FileEndsWithText(result.pdfPath, "%%EOF") == 1;
    if (result.pagesDrawn == 0) {
      // Nothing was drawn (the document was refused): no empty file is left to be sent.
      ::unlink(result.pdfPath.c_str());
      result.pdfWhole = false;
    } else if (!request.backupPdf && FileSize(result.pdfPath) < 50) {
      const std::string text = Format(kBrokenPdf, result.pdfPath);
      LogToEventLog(doc.DOCNR, text);
      failAgain(DeviceFailure(text));
      result.pdfTooSmall = true;
      result.pdfWhole = false;
    }
  }
  result.ended = ended && complete;

  // A PDF the user asked for says where it is; one made for a mail is the mail's business.
  const bool showPath = result.pdf && result.pdfWhole && !request.backupPdf &&
                        !request.pdfForMail && !plan.forcedPdf;
  const std::string where = showPath ? " (PDF-Datei: " + result.pdfPath + ")" : std::string();
  if (RecordOutput(result, plan, request, doc, prompts)) {
    result.recorded = true;
    if (!preview) {
      prompts.OutputRecorded(selectedId);
      prompts.ShowStatus(Format("Dokument Nr.:%ld wurde gedruckt / generiert bzw. versendet",
                                long(doc.DOCNR)) + where,
                         doc.DOCNR);
    }
  } else if (showPath) {
    prompts.ShowStatus(Format("Dokument Nr.:%ld wurde als PDF-Datei gespeichert", long(doc.DOCNR)) +
                           where,
                       doc.DOCNR);
  } else if (Reprinted(result, plan, request, doc)) {
    // The mark keeps the first output; the status line still says what this one did.
    prompts.ShowStatus(Format("Dokument Nr.:%ld wurde erneut gedruckt / generiert bzw. versendet",
                              long(doc.DOCNR)),
                       doc.DOCNR);
  }
  if (request.backupPdf && result.pdf && FileExists(result.pdfPath))
    prompts.ShowStatus(Format("Dokument Nr.:%ld wurde auch als PDF-Datei gesichert", long(doc.DOCNR)),
               doc.DOCNR);
  return result;
}

}  // namespace

namespace {

// A preview, the backup copy or an e-mail copy is no output of the document.
bool Counted(const OutputRequest& request) {
  return request.mode != kModePreview && !request.backupPdf && !request.copy;
}

}  // namespace

OutputResult DocumentNotRead(const OutputRequest& request, OutputPrompts& prompts) {
  if (Counted(request)) {
    prompts.NoteOutcome(false);
    prompts.ClearStatus();
  }
  OutputResult result;
  result.failure = Outcome::Failed(FailureKind::NotFound, kNoDocumentRead);
  return result;
}

OutputResult OutputDocument(const OutputRequest& request, const DocumentRecord& doc,
                            const RenderSettings& run, const LoadedPrinterSet& printers,
                            OutputPrompts& prompts) {
  // A document handed on to the letter service is counted by that command.
  const bool counted = Counted(request);
  OutputResult result = RunOutput(request, doc, run, printers, prompts);
  if (counted && !result.toLetterService) {
    const bool completed = result.started && result.pagesDrawn > 0 && result.ended &&
                           (!result.pdf || result.pdfWhole);
    prompts.NoteOutcome(completed && result.waitingOn.empty());
    // The status line must not go on saying that the previous document was printed.
    if (!completed || !result.waitingOn.empty()) prompts.ClearStatus();
    if (completed && !result.waitingOn.empty())
      prompts.ShowStatus(
          JobWaitsMessage("Dokument Nr.:" + std::to_string(doc.DOCNR), result.waitingOn),
          doc.DOCNR);
  }
  return result;
}

OutputResult OutputDocument(const OutputRequest& request, const DocumentRecord& doc,
                            const LoadedPrinterSet& printers, OutputPrompts& prompts) {
  return OutputDocument(request, doc, ProgramRenderSettings(), printers, prompts);
}

}  // namespace kalvo
