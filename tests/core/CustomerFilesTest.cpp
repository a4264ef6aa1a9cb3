/*
 * Checks how a file name is brought into the folder of the current account, and two small text and
 * search helpers. Without an account number the name passes through unchanged; with one, only its
 * last part is used.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/CustomerFiles.h"
#include "core/Globals.h"
#include "core/TextHelpers.h"
#include "support/TestSupport.h"

using namespace kalvo;

class CustomerFilesTest : public test::KalvoTest {};

TEST_F(CustomerFilesTest, AccountFileNamesStayInTheAccountFolder) {
  Paths().serverClientsFolder = Dir().Path() + "Server/Kunden/";
  const std::string folder = Paths().serverClientsFolder + "00000042/";
  std::filesystem::create_directories(folder);
  test::WriteBytes(folder + "Logo.BMP", "x");

  EXPECT_EQ(CustomerFilePath("../../x.txt"), "../../x.txt") << "no account: the name as given";

  State().serverClientNumber = 42;
  // Both kinds of slash separate folders, and an existing file is found whatever its case, so
  // "C:\Kunden\logo.bmp" leads to Logo.BMP. A missing file still gets a path, but a name whose
  // last part is empty or only dots gives none.
  struct Case {
    const char* name;
    std::string path;
  } cases[] = {
      {"logo.bmp", folder + "Logo.BMP"},
      {"C:\\Kunden\\logo.bmp", folder + "Logo.BMP"},
      {"../../../etc/passwd", folder + "passwd"},
      {"..\\..\\standard.cfg", folder + "standard.cfg"},
      {"fehlt.txt", folder + "fehlt.txt"},
      {"..", ""},
      {"sub/..", ""},
      {".", ""},
      {"", ""},
      {"ordner/", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(CustomerFilePath(c.name), c.path) << c.name;
}

TEST_F(CustomerFilesTest, FindFileNameAndKeepDigits) {
  // Without a match the pattern itself comes back, less its folder.
  EXPECT_EQ(FindFileName(Dir().Path() + "*.xyz"), "*.xyz");
  test::WriteBytes(Dir().File("b.xyz"), "");
  test::WriteBytes(Dir().File("a.XYZ"), "");
  EXPECT_EQ(FindFileName(Dir().Path() + "*.xyz"), "b.xyz");
  EXPECT_EQ(KeepDigits("+43 (0)1 234-56"), "430123456");
}
