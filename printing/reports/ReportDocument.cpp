/*
 * Frames a report file: BeginReportDocument checks the path, configures the component and opens
 * the document, the caller then draws its pages, and EndReportDocument finishes the file. The
 * state between the two calls lives in the component passed in, so both must get the same one.
 */
#include "printing/reports/ReportDocument.h"

#include "core/FileHelpers.h"
#include "core/LogSink.h"
#include "printing/PdfComponent.h"

namespace kalvo {

std::string PdfFileNotCreatedMessage(const std::string& path) {
  return "Die Datei '" + path +
         "' kann nicht erstellt werden!\n\nBitte prüfen Sie das PDF-Verzeichnis unter "
         "Datei->Konfigurationseinstellungen->E-Mail(Tapi/Fax).\n\nDanach starten Sie bitte "
         "Kalvento neu.";
}

Outcome BeginReportDocument(PdfComponent& pdf, const std::string& path, const std::string& title,
                            bool show, bool landscape, const std::vector<std::string>& fonts) {
  if (!IsFileWritable(path))
    return Outcome::Failed(FailureKind::Device, PdfFileNotCreatedMessage(path));
  pdf.SetOpenAfterWrite(show ? 1 : 0);
  for (const std::string& font : fonts) pdf.AddFont(font);
  pdf.SetFileName(path);
  pdf.SetEncryption(0);
  pdf.SetPassword({});
  pdf.SetResolution(pdf.CanvasResolution());
  if (!pdf.BeginDocument())
    return Outcome::Failed(FailureKind::Device, PdfFileNotCreatedMessage(path));
  // Info text 3 takes the report title; 1, 2 and 4 are set empty.
  for (int i = 1; i <= 4; ++i) pdf.SetInfoText(i, i == 3 ? title : std::string());
  pdf.SetPageWidth(landscape ? 842 : 595);
  pdf.SetPageHeight(landscape ? 595 : 842);
  return {};
}

ReportWritten EndReportDocument(PdfComponent& pdf) {
  const bool ok = pdf.EndDocument();
  // Done before the result is looked at, so a failed report leaves the option off too.
  pdf.SetOpenAfterWrite(0);
  if (ok) return {};
  LogToEventLog(0, "PDF-Dokument '" + pdf.FileName() + "' wurde nicht korrekt erstellt!");
  return {ReportResult::Failed, {}};
}

void SelectReportFont(PdfComponent& pdf, const std::string& name, double size) {
  pdf.SelectFont(name, 1, 0, 0, 0, size, 0);
}

}  // namespace kalvo
