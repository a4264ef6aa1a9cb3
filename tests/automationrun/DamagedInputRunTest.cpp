// Damaged and hostile files and values under whole unattended runs: every run ends by itself in a
// bounded time (and, for pictures, bounded memory) with exit code 0, says what it found (a
// repaired table in a message too), keeps what it could not read beside it, and loses nothing
// stored.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

#include "automationrun/UnattendedRunFixture.h"
#include "printing/DibFile.h"

using namespace kalvo;
using kalvo::test::ProgramRun;
using kalvo::test::SaveIsBuilt;
using kalvo::test::UnattendedRun;

namespace {

std::string Le32(std::uint32_t v) {
  std::string b(4, '\0');
  for (int i = 0; i < 4; ++i) b[size_t(i)] = char(v >> (8 * i));
  return b;
}
std::string Le16(unsigned v) { return {char(v & 0xFF), char(v >> 8)}; }

// A .BMP file of the largest size the header check allows, with the given pixel bytes.
std::string LargestBmp(int bits, std::uint32_t compression, const std::string& pixels) {
  const int colours = bits == 1 ? 2 : 256;
  std::string palette;
  for (int i = 0; i < colours; ++i) palette += i == 1 ? std::string("\xFF\xFF\xFF\0", 4) : std::string(4, '\0');
  std::string info = Le32(40) + Le32(32767) + Le32(32767) + Le16(1) + Le16(unsigned(bits)) +
                     Le32(compression) + Le32(compression ? std::uint32_t(pixels.size()) : 0) +
                     Le32(2835) + Le32(2835) + Le32(0) + Le32(0);
  const std::uint32_t offset = std::uint32_t(14 + info.size() + palette.size());
  return "BM" + Le32(offset + std::uint32_t(pixels.size())) + Le32(0) + Le32(offset) + info +
         palette + pixels;
}

// The header length field of a dBASE file's bytes, moved by delta.
void MoveHeaderLength(std::string& b, int delta) {
  unsigned n = unsigned(std::uint8_t(b[8])) | unsigned(std::uint8_t(b[9])) << 8;
  n = unsigned(int(n) + delta);
  b[8] = char(n & 0xFF);
  b[9] = char(n >> 8);
}

std::string Host() {
  char host[256] = {};
  ::gethostname(host, sizeof host - 1);
  return host;
}

class DamagedInputRun : public UnattendedRun {
 protected:
  void SetUp() override {
    UnattendedRun::SetUp();
    if (!SaveIsBuilt()) GTEST_SKIP() << "the save command is not in this program yet";
  }
  // The run under a bound on its address space (prlimit), so a picture that would make it grow
  // fails the run instead of the machine.
  bool RunBounded(const std::vector<std::string>& words, long long addressSpace) {
    QStringList args;
    for (const auto& w : words) args << QString::fromStdString(w);
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's shadow memory does not live under an address-space bound.
    (void)addressSpace;
    ProgramRun run(start, args, {}, home);
#else
    args.prepend(QString::fromStdString(test::ProgramPath("kalvo")));
    args.prepend(QString("--as=%1").arg(addressSpace));
    // Few malloc arenas: their reservations would otherwise grow with the machine's cores.
    ProgramRun run(start, args, {}, home, {"MALLOC_ARENA_MAX=2"}, "/usr/bin/prlimit");
#endif
    bool ended = run.WaitForEnd(120000);
    prompts = run.Prompts();
    exitCode = run.Process().exitCode();
    return ended;
  }
  std::string ValueTable() { return data + Host() + ".xx1"; }
  std::string LogTable() { return data + Host() + ".xxd"; }
};

// Enough for the program (about 1.2 GiB of address space) and a page at 600 dpi, too little for a
// picture built at its declared size (32767 x 32767 pixels are 4 GiB at 32 bits, 1 GiB as one
// index per pixel).
constexpr long long kAddressSpace = 2LL << 30;

struct Case {
  const char* what;
  std::function<void()> damage;
  std::vector<std::string> said;    // parts of what the run must show or log
  std::vector<std::string> kept;    // files beside the data that must hold the original
  bool pictureMessage = false;      // the logo is named as unreadable
  bool valuesRenewed = false;       // the workstation's stored values start again from defaults
  bool output = true;               // the invoice goes out (the .OK copy is left)
  std::vector<std::string> shown = {};  // parts of what the run must show, not only log
};

TEST_F(DamagedInputRun, EachDamageEndsTheRunSaysWhatAndLosesNothing) {
  const std::vector<Case> cases = {
      {"a 62-byte logo declaring 32767 x 32767 pixels",
       [this] { test::WriteBytes(data + "logo.bmp", LargestBmp(1, 0, "")); },
       {"'logo.bmp' konnte nicht gelesen werden"}, {}, true},
      {"a run-length logo of the largest size coding only its end",
       [this] {
         test::WriteBytes(data + "logo.bmp", LargestBmp(8, 1, std::string("\0\0\0\1", 4)));
       },
       {}, {}},
      // Opening a FIFO for reading waits for a writer: the run must not.
      {"a logo that is a FIFO",
       [this] {
         std::filesystem::remove(data + "logo.bmp");
         ASSERT_EQ(::mkfifo((data + "logo.bmp").c_str(), 0644), 0);
       },
       {"'logo.bmp' konnte nicht gelesen werden"}, {}, true},
      {"an event log whose header length was changed",
       [this] {
         std::string b = test::ReadBytes(LogTable());
         MoveHeaderLength(b, 40);
         test::WriteBytes(LogTable(), b);
       },
       {"Protokolldatei repariert: Kopflänge 225 statt 265 laut Dateikopf",
        "Protokolldatei repariert: Original aufbewahrt als"},
       {".xxd.defekt"}, false, false, true,
       {"Protokolldatei '" + Host() + ".xxd' war beschädigt und wurde repariert: Kopflänge 225 "
        "statt 265 laut Dateikopf; Original aufbewahrt als '" + Host() + ".xxd.defekt'."}},
      {"an event log that is no table",
       [this] { test::WriteBytes(LogTable(), "kaputt"); },
       {"war beschädigt und wurde als '" + Host() + ".xxd.defekt' aufbewahrt"}, {".xxd.defekt"}},
      {"a value table whose header length was changed",
       [this] {
         std::string b = test::ReadBytes(ValueTable());
         MoveHeaderLength(b, 40);
         test::WriteBytes(ValueTable(), b);
       },
       {"repariert: Kopflänge 65 statt 105 laut Dateikopf"}, {".xx1.defekt"}, false, false, true,
       {"Wertetabelle '" + Host() + ".xx1' war beschädigt und wurde repariert: Kopflänge 65 statt "
        "105 laut Dateikopf"}},
      {"a value table that is no table",
       [this] { test::WriteBytes(ValueTable(), std::string(300, '\x1A')); },
       {"war beschädigt und wurde als '" + Host() + ".xx1.defekt' aufbewahrt"}, {".xx1.defekt"},
       false, true},
      {"a password for the item table the store does not need",
       [this] { AddToProfile("ODBCPROTPRPWD=x\r\nDOKUSPERRWARTEZEIT=20\r\n"); },
       {}, {}},
      {"field positions of 3000000000",
       [this] {
         AddToProfile(
             "TITEL=3000000000,3000000000,center,3000000000,Rechnung\r\n"
             "RECHNRNR=3000000000,-3000000000,left,Nr\r\n"
             "LOGOFORMAT=3000000000,3000000000\r\n"
             "ADRETTIKETTFORMAT=3000000000,3000000000,3000000000,3000000000,3000000000\r\n"
             "TEXTAUFDOKUMENT=3000000000,3000000000,right,3000000000,3000000000,Hallo\r\n"
             "RECHTABELLE=3000000000,Menge,3000000000,Nr,160,Bez,850,MWSt,160,Preis,160,Ges,160\r\n"
             "LOGOLEFTKORR=3000000000\r\nFENSTERLEFTKORR=-3000000000\r\n");
       },
       {}, {}},
      // Kept to the largest page, a frame still does not fit A4: said, stored, not printed.
      {"a page frame of 3000000000",
       [this] {
         AddToProfile(
             "A4RECHNUNGSFORMAT=3000000000,3000000000,3000000000,3000000000,3000000000,Arial\r\n");
       },
       {"Ungültige Seitenmaße bei Drucker 1! Abbruch!",
        "Das Dokument wurde gespeichert, aber nicht gedruckt bzw. versendet!"},
       {}, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(home);
    std::filesystem::remove_all(start);
    std::filesystem::create_directories(home);
    std::filesystem::create_directories(start);
    Seed();
    // Stored values and documents from before the damage: none may go.
    SetInvoiceSet("PDFSPEICHERN");
    std::string first = InvoiceTemplate();
    ASSERT_TRUE(Run({"-I1", "-N", "-E", "-G3;" + first}));
    ASSERT_EQ(StoredDocuments("DOCTYPE=0").size(), 1u) << Transcript();
    const size_t entriesBefore = LogTexts().size();
    std::filesystem::remove(first + ".OK");

    c.damage();
    std::map<std::string, std::string> originals;
    for (const auto& k : c.kept) {
      const std::string file = data + Host() + k.substr(0, k.rfind(".defekt"));
      originals[k] = test::ReadBytes(file);
    }
    std::string tpl = InvoiceTemplate();
    ASSERT_TRUE(RunBounded({"-I1", "-N", "-E", "-G3;" + tpl}, kAddressSpace))
        << "ends by itself\n" << Transcript();
    // A document stored but not output tells its caller so.
    EXPECT_EQ(exitCode, c.output ? 0 : 4) << Transcript();
    std::vector<std::string> numbers = StoredDocuments("DOCTYPE=0");
    ASSERT_EQ(numbers.size(), 2u) << "the earlier invoice and this one\n" << Transcript();
    // Written as the stored invoice set says; with that set renewed, printed as the default says.
    for (const auto& n : numbers) {
      if ((c.valuesRenewed || !c.output) && n == numbers.back()) continue;
      const std::string pdf = data + "autopdf/Rechnung" + n + ".pdf";
      ASSERT_TRUE(FileExists(pdf)) << pdf << "\n" << Transcript();
      EXPECT_GT(std::filesystem::file_size(pdf), 1000u) << n;
    }
    if (c.valuesRenewed) EXPECT_FALSE(std::filesystem::is_empty(start + "printed"));
    EXPECT_EQ(FileExists(tpl + ".OK") != 0, c.output) << Transcript();
    for (const auto& part : c.said)
      EXPECT_TRUE(Prompted(part) || Logged(part)) << part << "\n" << Transcript();
    for (const auto& part : c.shown) EXPECT_TRUE(Prompted(part)) << part << "\n" << Transcript();
    EXPECT_EQ(Prompted(UnreadableBitmapMessage("logo.bmp")), c.pictureMessage)
        << Transcript();
    EXPECT_FALSE(Prompted("gesperrt")) << "no lock where there is none";
    EXPECT_FALSE(Prompted("konnte nicht geöffnet werden"));
    for (const auto& k : c.kept) {
      const std::string beside = data + Host() + k;
      EXPECT_EQ(test::ReadBytes(beside), originals[k]) << beside;
    }
    // The log's earlier entries are all there; only a log beyond repair starts anew.
    if (c.kept.empty() || c.kept[0] != ".xxd.defekt")
      EXPECT_GT(LogTexts().size(), entriesBefore) << Transcript();
  }
}

}  // namespace
