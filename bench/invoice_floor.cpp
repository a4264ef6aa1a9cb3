// The floor of the unattended invoice (kalvo -I1 -N -E -G): the same save and both PDF files
// done directly, as a program of its own, so its start counts as ours does. A widgets
// application as ours is (its libraries load as ours do); the invoice goes into the same store
// with the same statements and the same synchronous setting, then its two files are drawn with
// QPdfWriter: the page texts where ours puts them (the layout file, read from ours' files by
// startup_time), the logo on both pages and the slip's code line of glyph pictures on the first,
// each picture read and decoded once. The output mark goes in as ours' second transaction does,
// and the run's nine event-log entries are appended to ours' event-log table as ours appends them
// (each record and the count under the file's lock, synced four times).
// Usage: invoice_floor STORE_FILE SYNCHRONOUS PICTURE_FOLDER LAYOUT_FILE OUT_FOLDER EVENT_LOG
// Exit code 0 only when the invoice is stored, both files are written and the entries appended.
#include <QApplication>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextStream>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench/support/InvoiceSaveFloor.h"

namespace {

constexpr int kLines = 10;

struct Text {
  int page = 0;
  double x = 0, y = 0, height = 0;
  QString text;
};

// One text a line: page, left, top and height in points, then the text, tab-separated.
bool ReadLayout(const QString& path, std::vector<Text>& texts) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
  QTextStream in(&f);
  while (!in.atEnd()) {
    const QStringList fields = in.readLine().split('\t');
    if (fields.size() != 5) return false;
    texts.push_back({fields[0].toInt(), fields[1].toDouble(), fields[2].toDouble(),
                     fields[3].toDouble(), fields[4]});
  }
  return !texts.empty();
}

// Points from the tenths of a millimetre the profile places things in.
double Pt(double tenths) { return tenths / 254.0 * 72.0; }

bool WriteFile(const QString& path, const std::vector<Text>& texts, int page,
               const QImage& logo, const std::map<char, QImage>& glyphs) {
  QPdfWriter writer(path);
  writer.setPageSize(QPageSize(QPageSize::A4));
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  writer.setResolution(72);
  QPainter p;
  if (!p.begin(&writer)) return false;
  p.drawImage(QRectF(Pt(150), Pt(50), Pt(700), Pt(250)), logo);
  // Liberation Sans stands in for Arial as in ours; the heading sizes bold, so that the file
  // embeds both faces as ours does.
  QFont font("Arial");
  for (const Text& t : texts) {
    if (t.page != page) continue;
    const double size = t.height / 1.117;  // the face's ascent and descent over its size
    font.setPointSizeF(size);
    font.setBold(size >= 12);
    p.setFont(font);
    p.drawText(QRectF(t.x, t.y, 595 - t.x, t.height), Qt::AlignLeft | Qt::AlignTop, t.text);
  }
  if (page == 0) {
    // The slip's code line and its form number: 53 glyphs over 13 pictures, as the invoice's.
    const std::string line = "202600000< 00234573201+ 00019043> 0000062700< 40+ 004";
    for (size_t k = 0; k < line.size(); ++k)
      p.drawImage(QRectF(Pt(456 + 25.5 * double(k)), Pt(2760), Pt(18.3), Pt(27)),
                  glyphs.at(line[k]));
  }
  return p.end() && QFile(path).size() > 0;
}

// The output mark of the newest document, in a transaction of its own as ours sets it.
bool MarkPrinted(const char* storeFile) {
  sqlite3* db = nullptr;
  bool ok = sqlite3_open_v2(storeFile, &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
            sqlite3_exec(db,
                         "UPDATE protadr SET AUSGABE=2, ADR_TIMESTAMP='14.03.2026 10:15:00' "
                         "WHERE ID=(SELECT MAX(ID) FROM protadr)",
                         nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return ok;
}

bool WriteAt(int fd, const void* data, size_t size, off_t at) {
  return ::pwrite(fd, data, size, at) == ssize_t(size);
}

// The run's entries appended to a dBASE event-log table (ID, CLIENT, CONFIG, DOCNR, TEXT,
// DATETIME), one at a time: the record and the end mark, then the count, under the file's lock.
bool AppendEventLog(const char* path) {
  const char* texts[] = {"Programm wurde gestartet",
                         "Lese Konfigurationsdatei: standard.cfg",
                         "Suche wurde gestartet...",
                         "Suche nach(SQL): SELECT * FROM ADRESSEN where ID=3 ORDER BY ZUNAME",
                         "1 Eintr\xE4ge gefunden",
                         "1 Eintr\xE4ge gefunden",
                         "Rechnung an 'Kunde' wurde gespeichert",
                         "Dokument Nr.:202600000 wurde gedruckt / generiert bzw. versendet",
                         "Programm wurde beendet"};
  const int fd = ::open(path, O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;
  unsigned char header[12];
  bool ok = ::pread(fd, header, sizeof header, 0) == ssize_t(sizeof header);
  uint32_t count = 0;
  uint16_t headerLength = 0, recordLength = 0;
  std::memcpy(&count, header + 4, 4);
  std::memcpy(&headerLength, header + 8, 2);
  std::memcpy(&recordLength, header + 10, 2);
  ok = ok && recordLength == 155;
  int synced = 0;
  for (size_t i = 0; ok && i < std::size(texts); ++i) {
    struct flock lock{};
    lock.l_type = F_WRLCK;
    ok = ::fcntl(fd, F_SETLKW, &lock) == 0;
    char record[157];
    std::snprintf(record, sizeof record, " %10u%-10s%-25s%10d%-80.80s%-19s\x1A", count + 1, "floor",
                  "standard.cfg", 0, texts[i], "14.03.2026 10:15:00");
    ok = ok && WriteAt(fd, record, 156, off_t(headerLength) + off_t(count) * recordLength);
    ++count;
    ok = ok && WriteAt(fd, &count, 4, 4);
    lock.l_type = F_UNLCK;
    ::fcntl(fd, F_SETLK, &lock);
    if (i == 0 || i == 6 || i == 7 || i == 8) ok = ok && ::fdatasync(fd) == 0 && ++synced > 0;
  }
  return ::close(fd) == 0 && ok && synced == 4;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 7) {
    std::fprintf(stderr, "usage: invoice_floor STORE SYNCHRONOUS PICTURES LAYOUT OUT EVENT_LOG\n");
    return 2;
  }
  const QString pictures = QString::fromLocal8Bit(argv[3]) + "/";
  const QString out = QString::fromLocal8Bit(argv[5]) + "/";
  std::vector<Text> texts;
  if (!ReadLayout(QString::fromLocal8Bit(argv[4]), texts)) {
    std::fprintf(stderr, "the layout file cannot be read\n");
    return 1;
  }
  kalvo::bench::InvoiceSaveFloor store(argv[1], argv[2]);
  if (!store.Ready() || !store.SaveOne(kLines)) {
    std::fprintf(stderr, "the invoice was not stored\n");
    return 1;
  }
  const QImage logo(pictures + "logo.bmp");
  std::map<char, QImage> glyphs;
  const std::map<char, QString> named = {{'+', "xp"}, {'<', "xk"}, {'>', "xg"}, {' ', "xb"}};
  for (char c : std::string("0123456789+<> ")) {
    const auto it = named.find(c);
    glyphs[c] = QImage(pictures + (it != named.end() ? it->second : QString("x") + c) + ".bmp");
  }
  for (const auto& [c, image] : glyphs)
    if (image.isNull()) return 1;
  if (logo.isNull()) return 1;
  const bool written = WriteFile(out + "Rechnung.pdf", texts, 0, logo, glyphs) &&
                       WriteFile(out + "RechnungFortS.pdf", texts, 1, logo, glyphs);
  if (!written) std::fprintf(stderr, "the PDF files were not written\n");
  const bool marked = written && MarkPrinted(argv[1]);
  if (written && !marked) std::fprintf(stderr, "the output mark was not stored\n");
  const bool logged = marked && AppendEventLog(argv[6]);
  if (marked && !logged) std::fprintf(stderr, "the event log was not written\n");
  return logged ? 0 : 1;
}
