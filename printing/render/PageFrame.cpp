// What a document page carries beside its texts: the letterhead, fold and OMR marks, the
// EAN-13 barcode and the clerk graphic.
#include <cstdio>
#include <filesystem>
#include <vector>

#include "core/config/ConfigValues.h"
#include "core/config/TextFileLines.h"
#include "platform/FileLookup.h"
#include "printing/CPage.h"
#include "printing/EAN13.h"
#include "printing/render/PageJob.h"

namespace kalvo {
namespace {

bool IsBmpName(const std::string& name) {
  // The length test comes first because size() - 4 would wrap around for a shorter name and substr
  // would throw.
  return name.size() >= 4 && ToUpperLatin1(name.substr(name.size() - 4)) == ".BMP";
}

// A clerk name comes with orders received by mail: it must name a file in the data folder and
// no other.
bool IsPlainFileName(const std::string& name) {
  return name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
         name.find("..") == std::string::npos;
}

}  // namespace

bool PrintsLogoBitmaps(const PageJob& job) {
  const int mode = job.mode;
  // PrintEndTexts asks this too, so logo and end picture appear or stay away together.
  return job.config.LOGOAUFDRUCKER || mode == 4 || mode == 5 || mode == 8 || job.doc.VERSAND == 5;
}

void PrintLetterhead(PageJob& job) {
  const ConfigValues& c = job.config;
  // Text documents carry the letterhead on page 1 only. Others repeat it; the setting that
  // suppresses it on later pages is tested for bitmaps only, so a letterhead read from a text file
  // still repeats.
  if (job.TextDocument() && job.pageNo != 1) return;
  if (IsBmpName(c.LOGODATEI)) {
    if (!PrintsLogoBitmaps(job)) return;
    if (c.SEITENUEBER1LOGOUNTERDRUECKEN && job.pageNo != 1) return;
    const PrintElement& logo = job.layout.logo;
    const int left = job.frame.X + job.a3LogoShift;
    job.SheetBitmap(job.frame.Y, left, job.frame.Y + logo.height, left + logo.width, c.LOGODATEI);
    return;
  }
  std::vector<std::string> lines;
  if (c.LOGODATEI.empty() || ReadTextFileLines(LocalFile(c.LOGODATEI), lines) == 0) return;
  // Up to six lines print, and further ones are ignored. The first is set larger, at 12 points,
  // and has the widest gap below it.
  static const int kTops[] = {0, 60, 100, 150, 200, 250};
  for (size_t i = 0; i < lines.size() && i < 6; ++i)
    job.RegionBox(kTops[i], 0, 300, job.frame.width, i == 0 ? 0x81 : 0x80, i == 0 ? 12 : 11,
                  lines[i]);
}

void PrintFoldMarks(PageJob& job) {
  const ConfigValues& c = job.config;
  if (!c.FALTMARKE) return;
  // The marks start 18 mm left of the frame: with the frame at 250 and no A3 shift they run from
  // 70 to 120.
  const int left = job.frame.X + job.a3LogoShift - 180;
  for (int top : {900, 1895})
    job.SheetBitmap(job.frame.Y + top, left, job.frame.Y + top + 3, left + 50, c.MARKEBMP);
}

void PrintOmrMarks(PageJob& job) {
  const ConfigValues& c = job.config;
  // The letter service gets these marks even when the profile has them switched off.
  if (!c.OMRMARKE && !job.letterService) return;
  const int left = job.frame.X + job.a3LogoShift - 180;
  const int top = job.frame.Y;
  job.SheetBitmap(top + 2150, left, top + 2160, left + 50, c.MARKEBMP);
  // The second mark tells the folding machine whether a further sheet follows.
  const bool more = job.pageCount != 0 && job.pageCount != job.pageNo;
  // Page 1 of 3 puts the mark at 2350; page 3 of 3, or a one-page document with pageCount 0, puts
  // it at 2250.
  const int second = more ? 2350 : 2250;
  job.SheetBitmap(top + second, left, top + second + 10, left + 50, c.MARKEBMP);
}

void PrintBarcode(PageJob& job) {
  ConfigValues& c = job.config;
  if (c.BARCODETYPE <= 0) return;
  const long long value = c.BARCODETYPE == 1 ? job.doc.KUNDENNR
                          : c.BARCODETYPE == 2 ? job.doc.DOCNR
                                               : 0;
  char code[32];
  // EAN-13 has twelve data digits before its check digit, so shorter numbers get leading zeros:
  // 4711 becomes 000000004711. A BARCODETYPE above 2 encodes twelve zeros.
  std::snprintf(code, sizeof code, "%012lld", value);

  const std::string file = BarcodeFilePath();
  std::error_code ec;
  // The old picture goes first, so a failed save cannot leave an earlier document's barcode to be
  // drawn.
  std::filesystem::remove(file, ec);
  if (std::filesystem::exists(file, ec)) {
    // This changes the run's shared profile, so later pages return at the first test and the
    // notice is not repeated.
    c.BARCODETYPE = 0;
    job.Notice("Die Datei '" + file +
               "' konnte nicht gelöscht werden!\nDie Barcodeausgabe wird deaktiviert!");
    return;
  }
  CEAN13 barcode;
  barcode.Setup(code, 0.02, 0.5, 20, nullptr, 0, 0, 0.0);
  const bool saved = barcode.SaveBitmap(file);

  const int type = job.Type();
  // The file is renewed on each page that gets here, but drawn only on page 1 and not on
  // correspondence.
  if (job.pageNo != 1 || IsCorrespondenceType(type)) return;
  // A bitmap not written whole is not drawn.
  if (!saved || !std::filesystem::exists(file, ec)) return;
  const PrintElement& number = job.layout.number;
  // The barcode hangs on the number element: with that at Y 600 it covers 640 to 690.
  const int left = number.X + job.a3LogoShift;
  job.Notice(job.page.PrintBitmapInch((number.Y + 40) / 254.0, (left + 410) / 254.0,
                                      (number.Y + 90) / 254.0, (left + 710) / 254.0, file));
}

void PrintClerkGraphic(PageJob& job) {
  const ConfigValues& c = job.config;
  const int type = job.Type();
  if (!c.GRAFIKBEARBEITER || job.pageNo != 1 || IsCorrespondenceType(type)) return;
  const std::string& clerk = job.doc.BEARBEITER;
  if (clerk.empty() || !IsPlainFileName(clerk)) return;
  // Nothing is put between folder and name, so dataFolder must end with a separator. A missing
  // picture is passed over without a notice.
  std::optional<std::string> file = FindFile(job.run.dataFolder + clerk + ".BMP");
  if (!file) return;
  const PrintElement& g = job.layout.clerkGraphic;
  const PrintElement& f = job.frame;
  // Bitmaps take sheet positions, so the frame's offset is added by hand. SheetBitmap is not used
  // because it would look up the already found path again.
  const int left = f.X + g.X + job.a3LogoShift;
  job.Notice(job.page.PrintBitmapInch((f.Y + g.Y) / 254.0, left / 254.0,
                                      (f.Y + g.Y + g.height) / 254.0, (left + g.width) / 254.0,
                                      *file));
}

}  // namespace kalvo
