// Rendering a three-page invoice through the document page renderer into a PDF, against
// QPdfWriter drawing the same texts directly in the same fonts (one drawText per text, no layout
// rules, no clipping). The ratio of the two is the price of the page engine's layout: regions,
// measuring, wrapping, tables, each text clipped to its cell.
// Then an invoice with the shipped logo and the payment slip's code line in its glyph bitmaps,
// against QPdfWriter drawing every text of ours' file (read back with pdftohtml: place, size,
// bold or not, so both files embed the same faces) and the same pictures, each picture read
// once; beside it the pages, texts and image objects each file holds.
// The two alternate, KALVO_BENCH_PDF_RUNS (5) invoices a round, KALVO_BENCH_ROUNDS (5) rounds.

#include <unistd.h>

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QXmlStreamReader>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "bench/support/SideBySide.h"
#include "core/AmountFormatting.h"
#include "core/Globals.h"
#include "core/MessageBox.h"
#include "core/MessageList.h"
#include "core/NumberText.h"
#include "core/config/ConfigReader.h"
#include "core/config/ConfigValues.h"
#include "documents/DocumentRecord.h"
#include "platform/Files.h"
#include "printing/render/CodeLine.h"
#include "render/entry/DocumentFile.h"
#include "render/entry/DocumentPdf.h"

namespace {

constexpr int kItems = 100;  // 27 + 48 + 25 one-line rows: three pages
constexpr int kPages = 3;
const int kRuns = kalvo::bench::EnvCount("KALVO_BENCH_PDF_RUNS", 5);
const int kRounds = kalvo::bench::EnvCount("KALVO_BENCH_ROUNDS", 5);

std::string g_folder;

// The profile read, and the invoice both sides draw.
kalvo::DocumentRecord SetUpInvoice() {
  using namespace kalvo;
  const std::vector<std::string> profile = {
      "ABSTEXTZEILE=Muster GmbH, Hauptstraße 1, 1010 Wien", "STANDARDFONTGROESSE=10",
      "A4RECHNUNGSFORMAT=150,50,1750,2800,0",
      "RECHTABELLE=1150,Menge,160,Nr.,200,Bezeichnung,790,MwSt,120,Einzelpreis,240,Gesamt,240",
      "TITEL=1240,880,center,20,Rechnung", "DATUM=1240,800,right",
      "DOCDATUMTXT=1050,800,left,Datum:", "RECHNRTXT=0,1000,left,Rechnung Nr.:",
      "RECHNRNR=300,1000,left,", "KUNDENNRTXT=1050,500,left,Kundennummer:",
      "KUNDENNRNR=1340,500,right,", "FAELLIGTXT=1050,580,left,Fällig am:",
      "FAELLIGDAT=1340,580,right,", "GESAMTPREISTXT=Summe:", "MWSTTXT=MwSt.",
      "ENDSUMMETXT=Endbetrag:", "ZAHLUNGTXT=nach Rechnungserhalt, innerhalb",
      "NETTOTEXT= netto", "DANKEFUERAUFTRAG=Vielen Dank für Ihren Auftrag!"};
  if (!WriteCp1252LinesAtomic(g_folder + "bench.cfg", profile)) std::abort();
  SetDefaultSettings();
  if (ReadConfigFile(g_folder + "bench.cfg", TellByMessageBox()) == 0) std::abort();
  DocumentRecord d;
  d.DOCTYPE = 0;
  d.DOCNR = 202600042;
  d.DOCDATUM = 20260314;
  d.KUNDENNR = 10042;
  d.NAME1 = "Erika Musterfrau";
  d.STRASSE = "Ringstraße 7";
  d.PLZ = "8010";
  d.ORT = "Graz";
  d.ZAHLUNGZ = 14;
  d.NUM1 = 1;
  for (int i = 1; i <= kItems; ++i)
    AddItemLine(d, i, "Stk", "N" + std::to_string(i), "Artikel Nummer " + std::to_string(i),
                i % 2 ? 20 : 10, 10.5);
  d.RecalcTotals();
  d.EBETRAG = d.total;
  return d;
}

// ms per page; negative when the invoice did not come out as three pages.
double RenderInvoiceThroughThePageEngine() {
  const kalvo::DocumentRecord invoice = SetUpInvoice();
  const std::string pdf = g_folder + "engine.pdf";
  const double start = kalvo::bench::Now();
  for (int i = 0; i < kRuns; ++i) {
    kalvo::DocumentPdf file(pdf);
    const int pages = file.Render(invoice, 0).pages;
    file.Finish();
    if (pages != kPages) return -1;
  }
  return (kalvo::bench::Now() - start) * 1000 / (kRuns * kPages);
}

QFont FloorFont(int pixels, bool bold = false) {
  QFont font("Arial");
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

// The texts of the same three pages, each drawn once where the layout puts it, in the fonts the
// page engine's PDF holds (regular and bold, 8 to 20 points), so both files embed the same faces.
double DrawTheSameTextsDirectly() {
  using namespace kalvo;
  const DocumentRecord d = SetUpInvoice();
  const std::string pdf = g_folder + "direct.pdf";
  const int rowsOfPage[kPages] = {27, 48, 25};
  const int widths[] = {160, 200, 790, 120, 240, 240};
  auto px = [](double tenths) { return int(tenths / 254.0 * 600); };
  const QFont normal = FloorFont(83), small = FloorFont(75), note = FloorFont(67),
              noteBold = FloorFont(67, true), totalBold = FloorFont(83, true),
              pageNumber = FloorFont(92), title = FloorFont(167);
  auto amount = [](double value) { return FormatAmountBySetting(value, 2); };
  const double start = kalvo::bench::Now();
  for (int run = 0; run < kRuns; ++run) {
    QPdfWriter writer(QString::fromStdString(pdf));
    writer.setPageSize(QPageSize(QSizeF(595, 842), QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(600);
    QPainter p(&writer);
    int item = 0;
    double runningTotal = 0;
    for (int page = 0; page < kPages; ++page) {
      if (page > 0) writer.newPage();
      auto text = [&](const QFont& font, double top, double left, double right,
                      const std::string& s, int flags) {
        p.setFont(font);
        p.drawText(QRect(px(150 + left), px(50 + top), px(right - left), px(font.pixelSize() / 2)),
                   flags, QString::fromStdString(s));
      };
      const double shift = page == 0 ? 0 : 530;
      if (page == 0) {
        text(small, 420, 0, 880, "Muster GmbH, Hauptstraße 1, 1010 Wien", Qt::AlignHCenter);
        text(normal, 490, 0, 880, d.NAME1, 0);
        text(normal, 530, 0, 880, d.STRASSE, 0);
        text(normal, 570, 0, 880, d.PLZ + " " + d.ORT, 0);
        text(title, 880, 1040, 1950, "Rechnung", Qt::AlignHCenter);
        text(normal, 800, 1050, 1340, "Datum:", 0);
        text(normal, 800, 1340, 1750, "14. März 2026", Qt::AlignRight);
        text(normal, 500, 1050, 1340, "Kundennummer:", 0);
        text(normal, 500, 1340, 1750, "10042", Qt::AlignRight);
        text(normal, 580, 1050, 1340, "Fällig am:", 0);
        text(normal, 580, 1340, 1750, "28. März 2026", Qt::AlignRight);
      }
      text(normal, 1000 - shift, 0, 300, "Rechnung Nr.:", 0);
      text(normal, 1000 - shift, 300, 1750, LongToText(d.DOCNR), 0);
      const char* titles[] = {"Menge", "Nr.", "Bezeichnung", "MwSt", "Einzelpreis", "Gesamt"};
      double x = 0;
      for (int c = 0; c < 6; ++c) {
        text(normal, 1110 - shift, x, x + widths[c], titles[c], Qt::AlignHCenter);
        x += widths[c];
      }
      for (int r = 0; r < rowsOfPage[page]; ++r, ++item) {
        const ItemLine& line = d.lines[size_t(item)];
        runningTotal += line.lineTotal;
        const double top = 1150 - shift + 40 * r;
        const std::string cells[] = {
            FormatNumber(line.MENGE, -2) + " Stk", line.KURZBEZ,       line.BEZEICH,
            FormatNumber(line.MWST, -2),           amount(line.PREIS), amount(line.lineTotal)};
        x = 0;
        for (int c = 0; c < 6; ++c) {
          text(normal, top, x, x + widths[c], cells[c], c >= 4 ? Qt::AlignRight : 0);
          x += widths[c];
        }
      }
      const double below = 1150 - shift + 40 * rowsOfPage[page];
      text(normal, below, 0, 1510, page + 1 < kPages ? "Zwischensumme:" : "Summe:", 0);
      text(normal, below, 1510, 1750, amount(runningTotal), Qt::AlignRight);
      if (page + 1 == kPages) {
        const char* rates[] = {"20 %", "10 %"};
        const char* bases[] = {"26.250,00", "26.775,00"};
        const char* taxes[] = {"5.250,00", "2.677,50"};
        for (int rate = 0; rate < 2; ++rate) {
          const double top = below + 50 + 40 * rate;
          text(small, top, 0, 150, rates[rate], 0);
          text(small, top, 150, 400, "Basisbetrag:", 0);
          text(small, top, 400, 600, bases[rate], Qt::AlignRight);
          text(small, top, 650, 800, "MwSt:", 0);
          text(small, top, 800, 950, taxes[rate], Qt::AlignRight);
        }
        text(normal, below + 50, 1100, 1510, "MwSt.", Qt::AlignRight);
        text(normal, below + 50, 1510, 1750, "7.927,50", Qt::AlignRight);
        text(totalBold, below + 90, 1100, 1510, "Endbetrag in EUR:", Qt::AlignRight);
        text(totalBold, below + 90, 1510, 1750, amount(d.total), Qt::AlignRight);
        text(noteBold, below + 130, 0, 200, "Zahlung:", 0);
        text(note, below + 130, 200, 1750, "nach Rechnungserhalt, innerhalb 14 Tagen netto", 0);
        text(normal, below + 250, 0, 1750, "Vielen Dank für Ihren Auftrag!", Qt::AlignHCenter);
      }
      text(pageNumber, 2745, 0, 1750, "Seite " + std::to_string(page + 1), Qt::AlignRight);
    }
    p.end();
  }
  return (kalvo::bench::Now() - start) * 1000 / (kRuns * kPages);
}

// The shipped pictures beside the program, copied into the data folder; false when missing.
bool CopyShippedPictures() {
  const std::string from = std::filesystem::canonical("/proc/self/exe").parent_path() / "StartDat";
  std::vector<std::string> names = {"logo.bmp"};
  for (char c : std::string("0123456789+<> ")) names.push_back(kalvo::GlyphFileName(c));
  std::error_code ec;
  for (const auto& n : names)
    if (!std::filesystem::copy_file(from + "/" + n, g_folder + n,
                                    std::filesystem::copy_options::overwrite_existing, ec))
      return false;
  return true;
}

// An invoice with the logo on its pages and a payment slip at the foot of its first.
kalvo::DocumentRecord SetUpSlipInvoice() {
  using namespace kalvo;
  const std::vector<std::string> profile = {
      "ABSTEXTZEILE=Muster GmbH, Hauptstraße 1, 1010 Wien", "STANDARDFONTGROESSE=10",
      "A4RECHNUNGSFORMAT=150,50,1750,2800,0", "LOGODATEI=logo.bmp", "LOGOFORMAT=700,250",
      "LOGOAUFDRUCKER=1",
      "RECHTABELLE=1150,Menge,160,Nr.,200,Bezeichnung,790,MwSt,120,Einzelpreis,240,Gesamt,240",
      "TITEL=1240,880,center,20,Rechnung", "RECHNRTXT=0,1000,left,Rechnung Nr.:",
      "RECHNRNR=300,1000,left,", "ERLAGSCHEINTYPE=A4", "A4ERLAGSCHEINPOS=1870",
      "ERLAGBANKTXT=Musterbank Wien", "ERLAGEMPFTXT=Muster GmbH", "ERLAGKONTONR=00234573201",
      "ERLAGBLZ=19043", "ERLAG004AUFDRUCK=1", "RECHPRODUKTLAENGEN=39,18,26,12",
      "PRODUKTZEILEN=1", "GESAMTPREISTXT=Summe:",
      "ENDSUMMETXT=Endbetrag:"};
  if (!WriteCp1252LinesAtomic(g_folder + "slip.cfg", profile)) std::abort();
  SetDefaultSettings();
  if (ReadConfigFile(g_folder + "slip.cfg", TellByMessageBox()) == 0) std::abort();
  DocumentRecord d;
  d.DOCTYPE = 0;
  d.DOCNR = 202600043;
  d.DOCDATUM = 20260314;
  d.KUNDENNR = 10042;
  d.NAME1 = "Erika Musterfrau";
  d.STRASSE = "Ringstraße 7";
  d.PLZ = "8010";
  d.ORT = "Graz";
  d.ZAHLUNGZ = 14;
  for (int i = 1; i <= 5; ++i)
    AddItemLine(d, i, "Stk", "N" + std::to_string(i), "Artikel Nummer " + std::to_string(i), 20,
                10.5);
  d.RecalcTotals();
  d.EBETRAG = d.total;
  return d;
}

// Image objects in a PDF (pdfimages lists every use, with its object number); -1 when the tool
// is missing.
int PdfImages(const std::string& pdf) {
  QProcess list;
  list.start("pdfimages", {"-list", QString::fromStdString(pdf)});
  if (!list.waitForFinished(60000) || list.exitCode() != 0) return -1;
  std::set<QString> objects;
  const QStringList lines = QString::fromUtf8(list.readAllStandardOutput()).split('\n');
  for (qsizetype n = 2; n < lines.size(); ++n) {
    const QStringList f = lines[n].simplified().split(' ');
    if (f.size() > 10) objects.insert(f[10]);
  }
  return int(objects.size());
}

std::string g_slipCodeLine;
int g_slipPages = 0;  // as the page engine lays the invoice out: the floor draws as many

double RenderSlipInvoiceThroughThePageEngine() {
  const kalvo::DocumentRecord invoice = SetUpSlipInvoice();
  g_slipCodeLine = kalvo::BuildCodeLine(invoice, kalvo::Config());
  const std::string pdf = g_folder + "slip-engine.pdf";
  const double start = kalvo::bench::Now();
  for (int i = 0; i < kRuns; ++i) {
    kalvo::DocumentPdf file(pdf);
    const int pages = file.Render(invoice, 1).pages;
    if (pages < 1 || (g_slipPages != 0 && pages != g_slipPages)) return -1;
    g_slipPages = pages;
    file.Finish();
  }
  return (kalvo::bench::Now() - start) * 1000 / kRuns;
}

// One text of the page engine's file as poppler reads it back: page, place and size in points,
// and whether its face is the bold one.
struct PageText {
  int page = 1;
  double left = 0, top = 0, size = 0;
  bool bold = false;
  QString text;
};

// The texts of a PDF file (pdftohtml's XML at the scale of points); empty when the tool is
// missing or the file cannot be read.
std::vector<PageText> ReadPageTexts(const std::string& pdf) {
  QProcess read;
  read.start("pdftohtml", {"-xml", "-i", "-stdout", "-q", "-zoom", "1", QString::fromStdString(pdf)});
  if (!read.waitForFinished(60000) || read.exitStatus() != QProcess::NormalExit || read.exitCode() != 0)
    return {};
  std::vector<PageText> texts;
  std::map<QString, double> fonts;  // id -> size
  int page = 1;
  QXmlStreamReader xml(read.readAllStandardOutput());
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement()) continue;
    const QXmlStreamAttributes a = xml.attributes();
    if (xml.name() == u"page") {
      page = a.value("number").toInt();
    } else if (xml.name() == u"fontspec") {
      fonts[a.value("id").toString()] = a.value("size").toDouble();
    } else if (xml.name() == u"text") {
      const auto font = fonts.find(a.value("font").toString());
      if (font == fonts.end()) return {};
      PageText t{page, a.value("left").toDouble(), a.value("top").toDouble(), font->second, false, {}};
      // A bold text comes inside <b>.
      for (int depth = 1; depth > 0 && !xml.atEnd();) {
        xml.readNext();
        if (xml.isStartElement()) {
          ++depth;
          t.bold = t.bold || xml.name() == u"b";
        } else if (xml.isEndElement()) {
          --depth;
        } else if (xml.isCharacters()) {
          t.text += xml.text();
        }
      }
      texts.push_back(t);
    }
  }
  return xml.hasError() ? std::vector<PageText>{} : texts;
}

std::vector<PageText> g_slipTexts;  // ours' texts, read back from ours' file

// The same pages drawn directly: every text of ours' file where it stands there, in its size and
// face (regular or bold, so both files embed the same faces), and the same pictures, each picture
// file read and decoded once and the same image drawn in every box that shows it.
double DrawTheSlipInvoiceDirectly() {
  using namespace kalvo;
  const std::string pdf = g_folder + "slip-direct.pdf";
  auto px = [](double tenths) { return int(tenths / 254.0 * 600); };
  auto fromPoints = [](double points) { return int(points / 72.0 * 600); };
  const double start = kalvo::bench::Now();
  for (int run = 0; run < kRuns; ++run) {
    std::map<std::string, QImage> pictures;
    auto picture = [&](const std::string& name) -> const QImage& {
      auto it = pictures.find(name);
      if (it == pictures.end()) it = pictures.emplace(name, QImage(QString::fromStdString(g_folder + name))).first;
      return it->second;
    };
    QPdfWriter writer(QString::fromStdString(pdf));
    writer.setPageSize(QPageSize(QSizeF(595, 842), QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(600);
    QPainter p(&writer);
    QFont font("Arial");
    for (int page = 1; page <= g_slipPages; ++page) {
      if (page > 1) writer.newPage();
      p.drawImage(QRect(px(150), px(50), px(700), px(250)), picture("logo.bmp"));
      for (const PageText& t : g_slipTexts) {
        if (t.page != page) continue;
        font.setPixelSize(fromPoints(t.size));
        font.setBold(t.bold);
        p.setFont(font);
        p.drawText(QRect(fromPoints(t.left), fromPoints(t.top), fromPoints(595 - t.left),
                         fromPoints(t.size * 1.3)),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, t.text);
      }
      if (page > 1) continue;
      // The slip's code line, one glyph picture a character.
      const double slip = 1870;
      auto glyphs = [&](const std::string& line, double top, double left) {
        for (size_t k = 0; k < line.size(); ++k) {
          const double x = left + kGlyphPitch * double(k);
          p.drawImage(QRect(px(x), px(top), px(kGlyphWidth), px(kGlyphHeight)),
                      picture(GlyphFileName(line[k])));
        }
      };
      glyphs("004", slip + 800, 1735);
      glyphs(g_slipCodeLine, slip + 890, 456);
    }
    p.end();
  }
  return (kalvo::bench::Now() - start) * 1000 / kRuns;
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  std::string dir = std::filesystem::temp_directory_path() / "kalvo-bench-XXXXXX";
  if (!::mkdtemp(dir.data())) return 1;
  g_folder = dir + "/";
  kalvo::Paths().dataFolder = g_folder;
  // Picture names in a profile are found from the working folder, as the program's start sets it.
  if (::chdir(g_folder.c_str()) != 0) return 1;
  kalvo::bench::CompareSideBySide("invoice page to PDF", "QPdfWriter alone, same texts", "ms",
                                  kRounds, RenderInvoiceThroughThePageEngine,
                                  DrawTheSameTextsDirectly);
  if (!CopyShippedPictures()) {
    std::printf("invoice page with logo and slip: the shipped pictures are missing\n");
  } else if (RenderSlipInvoiceThroughThePageEngine() < 0 ||
             (g_slipTexts = ReadPageTexts(g_folder + "slip-engine.pdf")).empty()) {
    std::printf("invoice page with logo and slip: its texts cannot be read back (pdftohtml)\n");
  } else {
    kalvo::bench::CompareSideBySide("invoice page with logo and slip code line to PDF",
                                    "QPdfWriter alone, same texts and pictures", "ms", kRounds,
                                    RenderSlipInvoiceThroughThePageEngine,
                                    DrawTheSlipInvoiceDirectly);
    int bold = 0;
    for (const PageText& t : g_slipTexts) bold += t.bold;
    std::printf("   %d pages, %zu texts (%d bold); image objects in the file: ours %d, floor %d\n",
                g_slipPages, g_slipTexts.size(), bold, PdfImages(g_folder + "slip-engine.pdf"),
                PdfImages(g_folder + "slip-direct.pdf"));
  }
  std::filesystem::remove_all(dir);
  return 0;
}
