/*
 * Writes PDF documents through a QPdfWriter and a QPainter, and keeps one shared component for the
 * program. BeginDocument only marks a document as begun; the first call that draws or asks for the
 * canvas creates the file through Open, so page size, resolution and info texts can be set in
 * between. Drawing then goes through the methods here or through the PageDevice of GetCanvasDC,
 * both on the same painter. EndDocument closes the file, encrypts it if asked and may show it.
 */
#include "printing/PdfComponent.h"

#include <unistd.h>

#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextOption>

#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/LogSink.h"
#include "core/ProgramServices.h"
#include "core/config/ConfigValues.h"
#include "printing/PdfEncryption.h"

namespace kalvo {
namespace {

std::unique_ptr<PdfComponent> g_component;
// Set while the component is still to be made; ThePdfComponent then binds it on demand.
bool g_bindAtFirstUse = false;
const bool g_reset = RegisterGlobalReset([] {
  g_component.reset();
  g_bindAtFirstUse = false;
});

QString Q(const std::string& s) { return QString::fromStdString(s); }

QColor Rgb(double r, double g, double b) {
  auto c = [](double v) { return v < 0 ? 0.0 : v > 1 ? 1.0 : v; };
  return QColor::fromRgbF(float(c(r)), float(c(g)), float(c(b)));
}

// ExactMatch keeps a size close to a standard one as given.
QPageSize PageSizeOf(double width, double height) {
  return QPageSize(QSizeF(width, height), QPageSize::Point, QString(), QPageSize::ExactMatch);
}

void ShowFile(const std::string& path) { Services().ShowPdf(path); }

std::string XmlEscaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Qt writes title and creator into the document information; author and subject go into the
// XMP metadata, which then has to carry the title too.
QByteArray XmpMetadata(const std::array<std::string, 4>& info) {
  // info holds author, creator, title and subject in this order; an empty one leaves its element
  // out.
  std::string x =
      "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
      "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF "
      "xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>\n"
      "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/' "
      "xmlns:xmp='http://ns.adobe.com/xap/1.0/' xmlns:pdf='http://ns.adobe.com/pdf/1.3/'>\n";
  if (!info[0].empty())
    x += "<dc:creator><rdf:Seq><rdf:li>" + XmlEscaped(info[0]) +
         "</rdf:li></rdf:Seq></dc:creator>\n";
  if (!info[2].empty())
    x += "<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>" + XmlEscaped(info[2]) +
         "</rdf:li></rdf:Alt></dc:title>\n";
  if (!info[3].empty())
    x += "<dc:description><rdf:Alt><rdf:li xml:lang='x-default'>" + XmlEscaped(info[3]) +
         "</rdf:li></rdf:Alt></dc:description>\n";
  if (!info[1].empty()) x += "<xmp:CreatorTool>" + XmlEscaped(info[1]) + "</xmp:CreatorTool>\n";
  x += "</rdf:Description></rdf:RDF></x:xmpmeta>\n<?xpacket end='w'?>";
  return QByteArray::fromStdString(x);
}

}  // namespace

PdfComponent::PdfComponent() { m_font = QFont("Arial"); }

// A painter has to end before its paint device is destroyed.
PdfComponent::~PdfComponent() {
  if (m_painter && m_painter->isActive()) m_painter->end();
}

void PdfComponent::SetFileName(const std::string& path) { m_fileName = path; }

void PdfComponent::SetPageWidth(double points) {
  if (points > 0) m_pageWidth = points;
}

void PdfComponent::SetPageHeight(double points) {
  if (points > 0) m_pageHeight = points;
}

void PdfComponent::SetResolution(int dpi) {
  if (dpi >= 72 && dpi <= 2400) m_resolution = dpi;
}

void PdfComponent::SetInfoText(int index, const std::string& text) {
  // Callers count from 1, the array from 0; other indexes are ignored.
  if (index >= 1 && index <= 4) m_info[size_t(index - 1)] = text;
}

void PdfComponent::AddFont(const std::string& name) {
  for (const std::string& f : m_fonts)
    if (f == name) return;
  m_fonts.push_back(name);
}

// Drops a document still open. The order matters: the PageDevice refers to the painter, and the
// painter draws on the writer.
bool PdfComponent::BeginDocument() {
  if (m_fileName.empty()) return false;
  if (m_painter && m_painter->isActive()) m_painter->end();
  m_device.reset();
  m_painter.reset();
  m_writer.reset();
  m_begun = true;
  m_pages = 0;
  m_path = QPainterPath();
  return true;
}

std::string PdfComponent::WorkingPath() const {
  // An encrypted copy is written open beside its target first and encrypted into place.
  return m_encrypt && !m_password.empty() ? m_fileName + ".offen" : m_fileName;
}

// Does nothing when already open. When the painter cannot begin, both objects are dropped and
// m_begun stays set, so the next call tries again.
bool PdfComponent::Open() {
  if (m_device) return true;
  if (!m_begun) return false;
  m_writer = std::make_unique<QPdfWriter>(Q(WorkingPath()));
  m_writer->setPageSize(PageSizeOf(m_pageWidth, m_pageHeight));
  m_writer->setPageMargins(QMarginsF(0, 0, 0, 0));
  m_writer->setResolution(m_resolution);
  m_writer->setTitle(Q(m_info[2]));
  m_writer->setCreator(Q(m_info[1]));
  if (!m_info[0].empty() || !m_info[3].empty())
    m_writer->setDocumentXmpMetadata(XmpMetadata(m_info));
  m_painter = std::make_unique<QPainter>();
  if (!m_painter->begin(m_writer.get())) {
    m_painter.reset();
    m_writer.reset();
    return false;
  }
  m_activeResolution = m_writer->resolution();
  // The component starts its pages itself: StartPage/EndPage of the page engine do nothing.
  m_device = std::make_unique<PageDevice>(*m_painter, PageCalls::Ignored);
  m_pages = 1;
  return true;
}

PageDevice* PdfComponent::GetCanvasDC() { return Open() ? m_device.get() : nullptr; }

// The size is set first because it applies to the page started next. On a document not yet open,
// Open makes page 1 and this call page 2.
void PdfComponent::NewPage() {
  if (!Open()) return;
  m_writer->setPageSize(PageSizeOf(m_pageWidth, m_pageHeight));
  if (m_writer->newPage()) ++m_pages;
}

// Changes only the state that later text calls use, so it needs no open document. "Arial Bold"
// selects the family "Arial" in bold.
void PdfComponent::SelectFont(const std::string& name, int bold, int italic, int underline,
                              int strikeOut, double size, int charset) {
  std::string family = name;
  bool boldName = false;
  const std::string suffix = " Bold";
  if (family.size() > suffix.size() && family.ends_with(suffix)) {
    family.resize(family.size() - suffix.size());
    boldName = true;
  }
  m_font = QFont(Q(family));
  m_font.setBold(bold != 0 || boldName);
  m_font.setItalic(italic != 0);
  m_font.setUnderline(underline != 0);
  m_font.setStrikeOut(strikeOut != 0);
  m_font.setKerning(false);
  m_fontPoints = size > 0 ? size : 10;
}

void PdfComponent::PrintTextAt(double x, double y, double angle, const std::string& text) {
  if (!Open()) return;
  QFont f = m_font;
  f.setPixelSize(std::max(1, int(Px(m_fontPoints) + 0.5)));
  QPainter& p = *m_painter;
  p.save();
  p.setFont(f);
  p.setPen(m_paint);
  p.translate(Px(x), Px(y));
  // QPainter turns clockwise for positive angles; the minus makes the angle count anticlockwise.
  p.rotate(-angle);
  // drawText places the baseline, so the ascent is added to make y the top of the text.
  p.drawText(QPointF(0, QFontMetricsF(f, m_writer.get()).ascent()), Q(text));
  p.restore();
}

double PdfComponent::TextWidth(const std::string& text) const {
  // Measured at a large size and scaled: whole pixels at the page's size would round.
  QFont f = m_font;
  f.setPixelSize(1000);
  // An advance of 5560 at 1000 pixels and a 12 point font gives 66.72 points.
  return QFontMetricsF(f).horizontalAdvance(Q(text)) * m_fontPoints / 1000.0;
}

// Wraps at word boundaries inside the box. Alignment 1 centres and 2 goes to the right or bottom;
// other values mean left or top.
void PdfComponent::PrintTextInBox(double x1, double y1, double x2, double y2,
                                  const std::string& text, int hAlign, int vAlign) {
  if (!Open()) return;
  QFont f = m_font;
  f.setPixelSize(std::max(1, int(Px(m_fontPoints) + 0.5)));
  Qt::Alignment align = hAlign == 1   ? Qt::AlignHCenter
                        : hAlign == 2 ? Qt::AlignRight
                                      : Qt::AlignLeft;
  align |= vAlign == 1 ? Qt::AlignVCenter : vAlign == 2 ? Qt::AlignBottom : Qt::AlignTop;
  QPainter& p = *m_painter;
  p.save();
  p.setFont(f);
  p.setPen(m_paint);
  p.drawText(QRectF(QPointF(Px(x1), Px(y1)), QPointF(Px(x2), Px(y2))),
             int(align) | Qt::TextWordWrap, Q(text));
  p.restore();
}

void PdfComponent::SetPaintColor(double r, double g, double b) { m_paint = Rgb(r, g, b); }

void PdfComponent::SetSecondColor(double r, double g, double b) { m_second = Rgb(r, g, b); }

void PdfComponent::AddRoundedRect(double x1, double y1, double x2, double y2, double rx,
                                  double ry) {
  // normalized lets the corners come in either order. Shapes collect in m_path until PaintPath.
  m_path.addRoundedRect(QRectF(QPointF(Px(x1), Px(y1)), QPointF(Px(x2), Px(y2))).normalized(),
                        Px(rx), Px(ry));
}

// Fills with the paint colour, outlines with the second one, then empties the path so the next
// call does not draw it again.
void PdfComponent::PaintPath() {
  if (!Open()) return;
  QPainter& p = *m_painter;
  p.save();
  p.setPen(QPen(m_second, Px(0.5)));
  p.setBrush(m_paint);
  p.drawPath(m_path);
  p.restore();
  m_path = QPainterPath();
}

bool PdfComponent::EndDocument() {
  if (!m_begun) return false;
  // Opens a document nothing was drawn on, so it still becomes a file with one blank page.
  bool ok = Open();
  m_device.reset();
  if (m_painter) ok = m_painter->end() && ok;
  m_painter.reset();
  m_writer.reset();
  m_begun = false;
  m_path = QPainterPath();
  // Must name the file Open created, so encryption and password have to stay unchanged from Open
  // to here.
  const std::string written = WorkingPath();
  if (ok && written != m_fileName) {
    ::unlink(m_fileName.c_str());
    ok = EncryptPdf(written, m_fileName, m_password);
    if (!ok)
      LogToEventLog(0, "PDF-Dokument '" + m_fileName + "' konnte nicht verschlüsselt werden!");
    ::unlink(written.c_str());
  }
  if (ok && m_openAfterWrite) ShowFile(m_fileName);
  return ok;
}

// The component stays owned here: the pointer ends with a new bind, UnbindPdfComponent or the
// global reset. Null when nothing was bound and no binding at first use was requested.
PdfComponent* ThePdfComponent() {
  if (!g_component && g_bindAtFirstUse) BindPdfComponent();
  return g_component.get();
}

void BindPdfComponentAtFirstUse() { g_bindAtFirstUse = true; }

// Makes a fresh component with its fonts and A4 pages, then writes a throwaway document to learn
// the canvas resolution.
void BindPdfComponent() {
  g_bindAtFirstUse = false;
  g_component = std::make_unique<PdfComponent>();
  PdfComponent& pdf = *g_component;
  pdf.AddFont("Arial");
  pdf.AddFont("Arial Bold");
  std::string path = Paths().dataFolder + "TempPdf199.pdf";
  if (FileExists(path)) {
    ::unlink(path.c_str());
    path = Paths().dataFolder + "TempPdf299.pdf";
    ::unlink(path.c_str());
  }
  // BeginDocument refuses an empty name, so the probe needs one. Without encryption it is written
  // to this very path, which is deleted at the end.
  pdf.SetFileName(path);
  pdf.SetEncryption(0);
  pdf.SetPassword({});
  pdf.SetOpenAfterWrite(0);
  // A probe for the canvas resolution: one that cannot begin keeps the default resolution.
  static_cast<void>(pdf.BeginDocument());
  for (int i = 1; i <= 4; ++i) pdf.SetInfoText(i, {});
  // 595 x 842 points are A4; set after BeginDocument, they still count because the file is not
  // created until GetCanvasDC.
  pdf.SetPageWidth(595);
  pdf.SetPageHeight(842);
  if (PageDevice* dc = pdf.GetCanvasDC()) {
    pdf.SetCanvasResolution(dc->DpiY());
    pdf.SetResolution(pdf.CanvasResolution());
  }
  static_cast<void>(pdf.EndDocument());  // the probe's file is removed unread
  ::unlink(path.c_str());
}

void UnbindPdfComponent() {
  g_component.reset();
  g_bindAtFirstUse = false;
}

}  // namespace kalvo
