/*
 * Checks how the texts kept in files beside the stored documents are named, written, read,
 * replaced and deleted, using a real temporary folder. The file name follows from type, ID, name
 * part, workstation and account number, and the write, read and delete calls arrive at the file
 * from type and ID, so a wrong name would affect them all. Text is UTF-8 in memory and
 * Windows-1252 on disk. Failures reach the user in different ways: a direct write shows its own
 * message, while reading and staged placing hand the reason to the caller. The last test covers
 * the position of the signature marker, which is computed from the text without any file.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "documents/SideTexts.h"
#include "core/Globals.h"
#include "core/config/ConfigValues.h"
#include "support/TestSupport.h"

using namespace kalvo;

namespace {

class SideTextsTest : public test::KalvoTest {
 protected:
  // Only DocData/ is created. The account folders below Server/Kunden/ are left out on purpose,
  // since later tests use a missing one as the folder that cannot be written. The dot in
  // "buero1.xx" shows that file names carry the workstation without it.
  void SetUp() override {
    KalvoTest::SetUp();
    Paths().dataFolder = Dir().Path();
    Paths().docDataFolder = Dir().Path() + "DocData/";
    Paths().serverClientsFolder = Dir().Path() + "Server/Kunden/";
    Paths().workstationId = "buero1.xx";
    std::filesystem::create_directories(Paths().docDataFolder);
  }
};

}  // namespace

// The ID is padded to seven digits and followed by a letter for the type; an ID of eight digits is
// written in full. A name part puts N, the type and the workstation in front, as in
// N8buero1xx0000042B.TXT, but type 3 ignores it. Types without a letter of their own have no file
// unless a name part is asked for, and then end in Y.
TEST_F(SideTextsTest, FileNamesByType) {
  const std::string doc = Paths().docDataFolder;
  struct Case {
    int type, id, namePart;
    std::string name;
  } cases[] = {
      {4, 42, 0, doc + "0000042S.TXT"},
      {5, 42, 0, doc + "0000042E.TXT"},
      {8, 42, 0, doc + "0000042B.TXT"},
      {8, 42, 1, doc + "N8buero1xx0000042B.TXT"},
      {13, 7, 0, doc + "0000007X.TXT"},
      {3, 7, 1, doc + "0000007X.TXT"},
      {10, 7, 0, doc + "0000007X.TXT"},
      {11, 7, 0, doc + "0000007X.TXT"},
      {16, 7, 0, doc + "0000007X.TXT"},
      {0, 7, 0, ""},
      {0, 7, 1, doc + "N0buero1xx0000007Y.TXT"},
      {15, 12345678, 1, doc + "N15buero1xx12345678Y.TXT"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GetDocumentTextFileName(c.type, c.id, c.namePart), c.name) << c.type;

  // With an account number set, the file moves to a folder named by that number in eight digits.
  // The name part of 1 has no effect there.
  State().serverClientNumber = 1003;
  EXPECT_EQ(GetDocumentTextFileName(8, 42, 1),
            Paths().serverClientsFolder + "00001003/0000042B.TXT")
      << "an account's files lie in its folder, without a name part";
  State().serverClientNumber = 0;
  // The fourth argument chooses the account for this one call, even though the state holds 0.
  EXPECT_EQ(GetDocumentTextFileName(4, 42, 0, 17),
            Paths().serverClientsFolder + "00000017/0000042S.TXT");

  // A long data folder is not cut: a cut path would name another file.
  Paths().docDataFolder = "/" + std::string(300, 'd') + "/";
  // Slash, 300 letters, slash and the 12 characters of 0000001S.TXT. Counting the length shows
  // that no fixed-size buffer shortened the path.
  EXPECT_EQ(GetDocumentTextFileName(4, 1).size(), 1 + 300 + 1 + 12u);
}

// The bytes on disk keep blanks and empty lines exactly as given; trimming happens only on
// reading. So the two trailing line ends are in the file but not in the text that comes back.
TEST_F(SideTextsTest, WriteReadRoundTripsInWindows1252) {
  std::string text = "Grüße aus Österreich, Preis 12 €\r\nZeile 2  \r\n\r\n";
  WriteDocumentSideText(5, 42, text);
  std::string path = Paths().docDataFolder + "0000042E.TXT";
  // The literal is split after \xDF because a hex escape takes in all hex digits that follow, and
  // the "e" of "aus" would otherwise become part of it. The euro sign is the single byte 0x80 in
  // Windows-1252.
  EXPECT_EQ(test::ReadBytes(path),
            "Gr\xFC\xDF" "e aus \xD6sterreich, Preis 12 \x80\r\nZeile 2  \r\n\r\n");
  const DocumentText read = ReadDocumentText(5, 42);
  // The two text lines and the empty line count. The empty piece after the last CRLF of the file
  // does not, unlike with a text passed in directly, where SignatureLine counts it.
  EXPECT_EQ(read.lineCount, 3);
  EXPECT_EQ(read.text, "Grüße aus Österreich, Preis 12 €\r\nZeile 2");

  WriteDocumentSideText(5, 42, "neu");  // replaces, never appends
  EXPECT_EQ(test::ReadBytes(path), "neu");
  int leftovers = 0;
  for (auto& e : std::filesystem::directory_iterator(Paths().docDataFolder))
    leftovers += e.path().filename() != "0000042E.TXT";
  EXPECT_EQ(leftovers, 0) << "no temporary file stays behind";

  EXPECT_EQ(DeleteDocumentSideText(5, 42), 1);
  // The result is the number of files removed, so a repeated delete gives 0 and no error. Type 0
  // gives 0 as well, since it has no file name without a name part.
  EXPECT_EQ(DeleteDocumentSideText(5, 42), 0);
  EXPECT_EQ(DeleteDocumentSideText(0, 42), 0);
}

TEST_F(SideTextsTest, MissingFileAndUnwritableFolder) {
  Outcome why;
  // The reason comes back through the last parameter and nothing is prompted, so a caller that
  // passes no Outcome learns of the failure only from the empty result.
  const DocumentText missing = ReadDocumentText(4, 99, {}, &why);
  EXPECT_EQ(missing.lineCount, 0);
  EXPECT_EQ(missing.text, "");
  EXPECT_EQ(why.Kind(), FailureKind::NotFound);
  EXPECT_EQ(why.Message(),
            "Die Datei '" + Paths().docDataFolder + "0000099S.TXT' kann nicht geöffnet werden!");
  EXPECT_TRUE(Prompter().Transcript().empty()) << "the caller tells it";

  Prompter().ClearTranscript();
  State().serverClientNumber = 5;  // the account folder does not exist
  // Unlike reading, a direct write shows its message itself and reports the failure as 0.
  EXPECT_EQ(WriteDocumentSideText(4, 1, "x"), 0);
  ASSERT_EQ(Prompter().Transcript().size(), 1u);
  EXPECT_NE(Prompter().Transcript()[0].text.find("kann nicht geschrieben werden"),
            std::string::npos);
}

// A text that is being stored is in place as soon as it is placed (before the rows commit); a
// save that does not commit brings back the text it replaced and leaves a new one.
TEST_F(SideTextsTest, APlacedTextIsInPlaceAndUndoBringsBackWhatItReplaced) {
  const std::string path = Paths().docDataFolder + "0000007B.TXT";
  struct Case {
    const char* before;  // nullptr: no file yet
    const char* after;   // the file after Undo
  };
  const Case cases[] = {{"alter Text", "alter Text"}, {nullptr, "neuer Text"}};
  for (const Case& c : cases) {
    // The second case needs a folder without the file, which the first case leaves behind.
    std::filesystem::remove(path);
    if (c.before) WriteDocumentSideText(8, 7, c.before);
    StagedSideText text;
    EXPECT_EQ(text.Place(8, 7, "neuer Text"), std::nullopt);
    EXPECT_EQ(test::ReadBytes(path), "neuer Text") << "in place before any commit";
    text.Undo();
    EXPECT_EQ(test::ReadBytes(path), c.after);
    // Undo must forget the replaced text after the first call. Otherwise a second call, for
    // example from a cleanup path, could put back or remove a file that is already right.
    text.Undo();  // twice changes nothing
    EXPECT_EQ(test::ReadBytes(path), c.after);
    for (auto& e : std::filesystem::directory_iterator(Paths().docDataFolder))
      EXPECT_EQ(e.path().filename(), "0000007B.TXT") << "no temporary file stays behind";
  }
  EXPECT_TRUE(Prompter().Transcript().empty());

  State().serverClientNumber = 5;  // the account folder does not exist
  StagedSideText unwritable;
  // Place returns its refusal and stays silent, whereas WriteDocumentSideText would have prompted
  // here.
  const std::optional<std::string> refused = unwritable.Place(8, 7, "x");
  ASSERT_TRUE(refused.has_value());
  EXPECT_NE(refused->find("kann nicht geschrieben werden"), std::string::npos);
  EXPECT_TRUE(Prompter().Transcript().empty()) << "the save shows it after its rollback";
}

TEST_F(SideTextsTest, SignatureLine) {
  Config().BRIEFTEXTZEILEN = {30, 50};
  // Builds numbered lines with the marker in place of one of them, indented by two blanks so that
  // it is found only if the line is trimmed or searched. A markerLine of 0 matches no line and
  // leaves the marker out.
  auto letter = [](int markerLine, int lines, const char* marker = "[[UNTERSCHRIFT]]") {
    std::string text;
    for (int i = 1; i <= lines; ++i)
      text += (i == markerLine ? std::string("  ") + marker : "Zeile " + std::to_string(i)) + "\r\n";
    return text;
  };
  struct Case {
    int type, markerLine, lines;
    const char* marker;
    int signature;
  } cases[] = {
      {8, 5, 10, "[[UNTERSCHRIFT]]", 1005},
      {8, 5, 10, "!!UNTERSCHRIFT", 1005},
      {8, 31, 40, "[[UNTERSCHRIFT]]", 2001},
      {8, 30, 40, "[[UNTERSCHRIFT]]", 1030},  // the last line of page 1 is line 30, not none
      {8, 80, 90, "[[UNTERSCHRIFT]]", 2050},
      {8, 0, 10, "", 0},
      {1, 7, 10, "[[UNTERSCHRIFT]]", 7},      // dunning letters count lines only
      {8, 5, 10, "[[unterschrift]]", 0},      // the marker is case-sensitive
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadDocumentText(c.type, 0, letter(c.markerLine, c.lines, c.marker)).signatureLine,
              c.signature)
        << c.type << " line " << c.markerLine;
  }

  // Other types carry no signature.
  const DocumentText mail = ReadDocumentText(5, 0, letter(3, 4));
  EXPECT_EQ(mail.lineCount, 5) << "the piece after the last CRLF counts";
  EXPECT_EQ(mail.signatureLine, 0);

  // The given text is split at CRLF and each line trimmed.
  EXPECT_EQ(ReadDocumentText(5, 0, "  eins  \r\n\tzwei\r\n\r\n").text, "eins\r\nzwei");
}
