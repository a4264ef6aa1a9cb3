// Leaving a file or folder field: the checks, and the folder check's test file.
#include <gtest/gtest.h>

#include <filesystem>

#include "config/ConfigTestSupport.h"
#include "settings/FieldChecks.h"

using namespace kalvo;
using namespace kalvo::test;

namespace {
class FieldChecks : public ConfigTest {};
}  // namespace

TEST_F(FieldChecks, FileFields) {
  WriteBytes(Dir().File("Ende.txt"), "x");
  struct Case {
    FieldCheck check;
    const char* text;
    bool passes;
  } cases[] = {
      {FieldCheck::File, "Ende.txt", true},
      {FieldCheck::File, "ende.TXT", true},  // found without regard to case
      {FieldCheck::File, "fehlt.txt", false},
      {FieldCheck::File, "", false},
      {FieldCheck::FileOrEmpty, "", true},
      {FieldCheck::FileOrEmpty, "fehlt.bmp", false},
      {FieldCheck::None, "fehlt", true},
  };
  for (const Case& c : cases) {
    Prompter().ClearTranscript();
    const Outcome checked = CheckField(c.check, c.text);
    EXPECT_EQ(checked.Ok(), c.passes) << c.text;
    EXPECT_EQ(checked.Message(), c.passes ? "" : "Ungültiger Dateiname") << c.text;
    EXPECT_EQ(checked.Kind(), c.passes ? FailureKind::None : FailureKind::Refused) << c.text;
    EXPECT_TRUE(Messages().empty()) << "the page shows it: " << c.text;
  }
}

TEST_F(FieldChecks, FolderTestWritesInsideTheFolderAndRemovesOnlyItsOwnFile) {
  namespace fs = std::filesystem;
  fs::create_directories(Dir().File("pdf"));
  // A file of the user's that the test name of the check would have met.
  WriteBytes(Dir().File("pdf/kalvotes.txt"), "meins");
  WriteBytes(Dir().File("pdfkalvotes.txt"), "auch meins");
  for (const char* folder : {"pdf", "pdf/"}) {
    EXPECT_TRUE(CheckField(FieldCheck::Folder, Dir().File(folder)).Ok()) << folder;
  }
  EXPECT_TRUE(CheckField(FieldCheck::Folder, "").Ok());
  EXPECT_EQ(ReadBytes(Dir().File("pdf/kalvotes.txt")), "meins");
  EXPECT_EQ(ReadBytes(Dir().File("pdfkalvotes.txt")), "auch meins");
  EXPECT_EQ(std::distance(fs::directory_iterator(Dir().File("pdf")), fs::directory_iterator()), 1)
      << "the test file is gone";
  EXPECT_TRUE(Messages().empty());

  const Outcome missing = CheckField(FieldCheck::Folder, Dir().File("fehlt/"));
  EXPECT_FALSE(missing.Ok());
  EXPECT_EQ(missing.Message(), "Ungültiger Verzeichnisname");
  // The test write's own failure is shown as it happens, before the page shows the refusal.
  std::vector<std::string> messages = Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("kann nicht geöffnet werden"), std::string::npos);
  EXPECT_FALSE(fs::exists(Dir().File("fehlt")));
}
