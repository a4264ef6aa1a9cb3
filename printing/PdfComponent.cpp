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

PdfComponent::PdfComponent() { font_ = QFont("Arial"); }

PdfComponent::~PdfComponent() {
  if (painter_ && painter_->isActive()) painter_->end();
}

void PdfComponent::SetFileName(const std::string& path) { fileName_ = path; }

void PdfComponent::SetPageWidth(double points) {
  if (points > 0) pageWidth_ = points;
}

void PdfComponent::SetPageHeight(double points) {
  if (points > 0) pageHeight_ = points;
}

void PdfComponent::SetResolution(int dpi) {
  if (dpi >= 72 && dpi <= 2400) resolution_ = dpi;
}

void PdfComponent::SetInfoText(int index, const std::string& text) {
  if (index >= 1 && index <= 4) info_[size_t(index - 1)] = text;
}

void PdfComponent::AddFont(const std::string& name) {
  for (const std::string& f : fonts_)
    if (f == name) return;
  fonts_.push_back(name);
}

bool PdfComponent::BeginDocument() {
  if (fileName_.empty()) return false;
  if (painter_ && painter_->isActive()) painter_->end();
  device_.reset();
  painter_.reset();
  writer_.reset();
  begun_ = true;
  pages_ = 0;
  path_ = QPainterPath();
  return true;
}

std::string PdfComponent::WorkingPath() const {
  // An encrypted copy is written open beside its target first and encrypted into place.
  return encrypt_ && !password_.empty() ? fileName_ + ".offen" : fileName_;
}

bool PdfComponent::Open() {
  if (device_) return true;
  if (!begun_) return false;
  writer_ = std::make_unique<QPdfWriter>(Q(WorkingPath()));
  writer_->setPageSize(PageSizeOf(pageWidth_, pageHeight_));
  writer_->setPageMargins(QMarginsF(0, 0, 0, 0));
  writer_->setResolution(resolution_);
  writer_->setTitle(Q(info_[2]));
  writer_->setCreator(Q(info_[1]));
  if (!info_[0].empty() || !info_[3].empty()) writer_->setDocumentXmpMetadata(XmpMetadata(info_));
  painter_ = std::make_unique<QPainter>();
  if (!painter_->begin(writer_.get())) {
    painter_.reset();
    writer_.reset();
    return false;
  }
  activeResolution_ = writer_->resolution();
  // The component starts its pages itself: StartPage/EndPage of the page engine do nothing.
  device_ = std::make_unique<PageDevice>(*painter_, PageCalls::Ignored);
  pages_ = 1;
  return true;
}

PageDevice* PdfComponent::GetCanvasDC() { return Open() ? device_.get() : nullptr; }

void PdfComponent::NewPage() {
  if (!Open()) return;
  writer_->setPageSize(PageSizeOf(pageWidth_, pageHeight_));
  if (writer_->newPage()) ++pages_;
}

void PdfComponent::SelectFont(const std::string& name, int bold, int italic, int underline,
                              int strikeOut, double size, int charset) {
  std::string family = name;
  bool boldName = false;
  const std::string suffix = " Bold";
  if (family.size() > suffix.size() && family.ends_with(suffix)) {
    family.resize(family.size() - suffix.size());
    boldName = true;
  }
  font_ = QFont(Q(family));
  font_.setBold(bold != 0 || boldName);
  font_.setItalic(italic != 0);
  font_.setUnderline(underline != 0);
  font_.setStrikeOut(strikeOut != 0);
  font_.setKerning(false);
  fontPoints_ = size > 0 ? size : 10;
}

void PdfComponent::PrintTextAt(double x, double y, double angle, const std::string& text) {
  if (!Open()) return;
  QFont f = font_;
  f.setPixelSize(std::max(1, int(Px(fontPoints_) + 0.5)));
  QPainter& p = *painter_;
  p.save();
  p.setFont(f);
  p.setPen(paint_);
  p.translate(Px(x), Px(y));
  p.rotate(-angle);
  p.drawText(QPointF(0, QFontMetricsF(f, writer_.get()).ascent()), Q(text));
  p.restore();
}

double PdfComponent::TextWidth(const std::string& text) const {
  // Measured at a large size and scaled: whole pixels at the page's size would round.
  QFont f = font_;
  f.setPixelSize(1000);
  return QFontMetricsF(f).horizontalAdvance(Q(text)) * fontPoints_ / 1000.0;
}

void PdfComponent::PrintTextInBox(double x1, double y1, double x2, double y2,
                                  const std::string& text, int hAlign, int vAlign) {
  if (!Open()) return;
  QFont f = font_;
  f.setPixelSize(std::max(1, int(Px(fontPoints_) + 0.5)));
  Qt::Alignment align = hAlign == 1   ? Qt::AlignHCenter
                        : hAlign == 2 ? Qt::AlignRight
                                      : Qt::AlignLeft;
  align |= vAlign == 1 ? Qt::AlignVCenter : vAlign == 2 ? Qt::AlignBottom : Qt::AlignTop;
  QPainter& p = *painter_;
  p.save();
  p.setFont(f);
  p.setPen(paint_);
  p.drawText(QRectF(QPointF(Px(x1), Px(y1)), QPointF(Px(x2), Px(y2))),
             int(align) | Qt::TextWordWrap, Q(text));
  p.restore();
}

void PdfComponent::SetPaintColor(double r, double g, double b) { paint_ = Rgb(r, g, b); }

void PdfComponent::SetSecondColor(double r, double g, double b) { second_ = Rgb(r, g, b); }

void PdfComponent::AddRoundedRect(double x1, double y1, double x2, double y2, double rx,
                                  double ry) {
  path_.addRoundedRect(QRectF(QPointF(Px(x1), Px(y1)), QPointF(Px(x2), Px(y2))).normalized(),
                       Px(rx), Px(ry));
}

void PdfComponent::PaintPath() {
  if (!Open()) return;
  QPainter& p = *painter_;
  p.save();
  p.setPen(QPen(second_, Px(0.5)));
  p.setBrush(paint_);
  p.drawPath(path_);
  p.restore();
  path_ = QPainterPath();
}

bool PdfComponent::EndDocument() {
  if (!begun_) return false;
  bool ok = Open();
  device_.reset();
  if (painter_) ok = painter_->end() && ok;
  painter_.reset();
  writer_.reset();
  begun_ = false;
  path_ = QPainterPath();
  const std::string written = WorkingPath();
  if (ok && written != fileName_) {
    ::unlink(fileName_.c_str());
    ok = EncryptPdf(written, fileName_, password_);
    if (!ok)
      LogToEventLog(0, "PDF-Dokument '" + fileName_ + "' konnte nicht verschlüsselt werden!");
    ::unlink(written.c_str());
  }
  if (ok && openAfterWrite_) ShowFile(fileName_);
  return ok;
}

PdfComponent* ThePdfComponent() {
  if (!g_component && g_bindAtFirstUse) BindPdfComponent();
  return g_component.get();
}

void BindPdfComponentAtFirstUse() { g_bindAtFirstUse = true; }

void BindPdfComponent() {
  g_bindAtFirstUse = false;
  g_component = std::make_unique<PdfComponent>();
  PdfComponent& pdf = *g_component;
  pdf.AddFont("Arial");
  pdf.AddFont("Arial Bold");
  std::string path = Paths().DataFolder + "TempPdf199.pdf";
  if (FileExists(path)) {
    ::unlink(path.c_str());
    path = Paths().DataFolder + "TempPdf299.pdf";
    ::unlink(path.c_str());
  }
  pdf.SetFileName(path);
  pdf.SetEncryption(0);
  pdf.SetPassword({});
  pdf.SetOpenAfterWrite(0);
  // A probe for the canvas resolution: one that cannot begin keeps the default resolution.
  static_cast<void>(pdf.BeginDocument());
  for (int i = 1; i <= 4; ++i) pdf.SetInfoText(i, {});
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
