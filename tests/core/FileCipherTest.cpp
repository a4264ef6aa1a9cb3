/*
 * Runs the file cipher through its command entry CryptMain, and through MakeEncryptedCopy, which
 * produces an enciphered copy for transfer. CryptMain works in place: enciphering puts a header
 * before the content, deciphering restores the bytes, so most tests encipher a file, run a second
 * command on it and compare the bytes on disk. Refusals must return their own result code and
 * leave the file untouched. MakeEncryptedCopy returns the path of the copy, or an empty string
 * after a prompt when it fails.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <sys/stat.h>

#include "core/Globals.h"
#include "core/Options.h"
#include "core/cipher/EncryptedCopy.h"
#include "core/cipher/FileCipher.h"
#include "core/config/ConfigValues.h"
#include "support/TestSupport.h"

using namespace kalvo;
using kalvo::test::ReadBytes;
using kalvo::test::WriteBytes;

namespace {

std::string RandomBytes(size_t n, unsigned seed) {
  std::mt19937 gen(seed);
  std::string s(n, '\0');
  // The output of mt19937 is fixed by the C++ standard, so a seed yields the same bytes on every
  // platform.
  for (char& c : s) c = char(gen() & 0xFF);
  return s;
}

std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  // The unsigned type matters: as a signed char, 0xDF would be negative and index before the digit
  // table. Here it gives 13 and 15, "df".
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

size_t FilesIn(const std::string& folder) {
  return size_t(std::distance(std::filesystem::directory_iterator(folder),
                              std::filesystem::directory_iterator()));
}

}  // namespace

class FileCipherTest : public kalvo::test::KalvoTest {
 protected:
  // /K silences the output, so tests that check messages call CryptMain directly. An empty
  // password still sends the bare argument "/P:".
  int Run(const std::string& file, const std::string& command, const std::string& password) {
    return CryptMain({"zk", file, command, "/P:" + password, "/K"});
  }
};

TEST_F(FileCipherTest, RoundTripsAcrossBlockEdges) {
  const std::string file = Dir().File("daten.txt");
  // The sizes sit on both sides of one 32000-byte block; 96005 is three full blocks and a rest of
  // five bytes.
  for (size_t size :
       {size_t(0), size_t(1), size_t(31999), size_t(32000), size_t(32001), size_t(96005)}) {
    std::string plain = RandomBytes(size, unsigned(size));
    WriteBytes(file, plain);
    ASSERT_EQ(Run(file, "/V", "geheim"), kCryptOk) << size;
    std::string enciphered = ReadBytes(file);
    ASSERT_EQ(enciphered.size(), size + kCryptHeaderSize);
    EXPECT_EQ(enciphered.substr(0, 16), std::string(kCryptMagic, 16));
    // An empty file is left out because its content is empty before and after, and would compare
    // equal.
    if (size > 0) EXPECT_NE(enciphered.substr(kCryptHeaderSize), plain);
    ASSERT_EQ(Run(file, "/e", "geheim"), kCryptOk) << size;  // the command letter in either case
    EXPECT_EQ(ReadBytes(file), plain) << size;
    EXPECT_EQ(FilesIn(Dir().Path()), 1u) << "no temporary file is left";
  }
}

TEST_F(FileCipherTest, KeepsTheFormatPeersDecipher) {
  // Header and content as an independent implementation of the format computes them.
  const std::string file = Dir().File("gruss.txt");
  // The literal is split because \xDF followed directly by "e" would be read as one longer hex
  // escape.
  WriteBytes(file,
             "Gr\xFC\xDF"
             "e aus Wien\r\n");
  ASSERT_EQ(Run(file, "/V", "KalpoNeviZ"), kCryptOk);
  // 56 bytes in all: the 16-byte magic, 24 more header bytes, then the 16 content bytes, which
  // keep their length.
  EXPECT_EQ(Hex(ReadBytes(file)),
            "512e542e205a4b20562e342e3030441a40a8151578fc8910963bc740c4553e250aedcead8a653e15"
            "830b69c163971ceed7850ee8d1ea7fdc");

  // Each 32000-byte block starts its chain afresh: equal blocks encipher equally.
  std::string block = RandomBytes(kCryptBlockSize, 7);
  WriteBytes(file, block + block + block.substr(0, 100));
  ASSERT_EQ(Run(file, "/V", "KalpoNeviZ"), kCryptOk);
  std::string e = ReadBytes(file).substr(kCryptHeaderSize);
  EXPECT_EQ(e.substr(0, kCryptBlockSize), e.substr(kCryptBlockSize, kCryptBlockSize));
  // The short third block matches the start of a full one, so a byte's cipher depends neither on
  // the block's length nor on its position in the file.
  EXPECT_EQ(e.substr(0, 100), e.substr(2 * kCryptBlockSize));
}

TEST_F(FileCipherTest, AWrongPasswordIsReportedAndLeavesTheFileAlone) {
  const std::string file = Dir().File("auftrag.txt");
  WriteBytes(file, "Auftrag 4711");
  ASSERT_EQ(Run(file, "/V", "geheim"), kCryptOk);
  std::string enciphered = ReadBytes(file);
  testing::internal::CaptureStdout();
  // Called without /K, since the message itself is checked.
  EXPECT_EQ(CryptMain({"zk", file, "/E", "/P:anders"}), kCryptWrongPassword);
  std::string said = testing::internal::GetCapturedStdout();
  EXPECT_NE(said.find("\tPasswort ist falsch !\a\n"), std::string::npos) << said;
  EXPECT_EQ(ReadBytes(file), enciphered);
  // A password that merely begins with the right one fails too, and an empty one counts as wrong,
  // not as a usage error.
  EXPECT_EQ(Run(file, "/E", "geheim2"), kCryptWrongPassword);
  EXPECT_EQ(Run(file, "/E", ""), kCryptWrongPassword);
  EXPECT_EQ(FilesIn(Dir().Path()), 1u);
}

TEST_F(FileCipherTest, RefusesWhatItCannotDoAndSaysSo) {
  const std::string plain = Dir().File("klar.txt"), done = Dir().File("fertig.txt");
  WriteBytes(plain, "klar");
  WriteBytes(done, "fertig");
  ASSERT_EQ(Run(done, "/V", "pw"), kCryptOk);
  std::string enciphered = ReadBytes(done);
  WriteBytes(Dir().File("ZK.EXE"), "MZ");
  WriteBytes(Dir().File("kurz.bin"), std::string(kCryptMagic, 16) + "zu kurz");

  // The usage rows pin down the syntax: the command needs its slash, and /P: and /K must be upper
  // case although the command letter may be either. "kurz.bin" has the magic but only 23 bytes,
  // less than the 40-byte header.
  struct Case {
    std::vector<std::string> args;
    int result;
  } cases[] = {
      {{"zk", done, "/V", "/P:pw", "/K"}, kCryptAlreadyEnciphered},
      {{"zk", plain, "/E", "/P:pw", "/K"}, kCryptNotEnciphered},
      {{"zk", Dir().File("kurz.bin"), "/E", "/P:pw", "/K"}, kCryptHeaderUnreadable},
      {{"zk", Dir().File("fehlt.txt"), "/V", "/P:pw", "/K"}, kCryptFileNotFound},
      {{"zk", Dir().File("ZK.EXE"), "/V", "/P:pw", "/K"}, kCryptRefused},
      {{"zk", plain}, kCryptUsage},
      {{"zk", plain, "/X", "/P:pw"}, kCryptUsage},
      {{"zk", plain, "V", "/P:pw"}, kCryptUsage},
      {{"zk", plain, "/V", "/p:pw"}, kCryptUsage},
      {{"zk", plain, "/V", "/P:pw", "/k"}, kCryptUsage},
  };
  for (const auto& c : cases) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(CryptMain(c.args), c.result) << c.args[1] << " " << c.args.size();
    std::string said = testing::internal::GetCapturedStdout();
    if (c.result == kCryptUsage)
      EXPECT_NE(said.find("Syntax: ZK <Dateiname> </V | /E> [/P:Passwort] [/K]"),
                std::string::npos);
    else
      EXPECT_EQ(said, "") << "/K keeps it quiet";
  }
  EXPECT_EQ(ReadBytes(plain), "klar");
  EXPECT_EQ(ReadBytes(done), enciphered);
  EXPECT_EQ(ReadBytes(Dir().File("ZK.EXE")), "MZ");
  // The four files created above; "fehlt.txt" must not have come into being.
  EXPECT_EQ(FilesIn(Dir().Path()), 4u);

  testing::internal::CaptureStdout();
  // Has to follow the content checks, because this run really enciphers "klar.txt".
  EXPECT_EQ(CryptMain({"zk", plain, "/V", "/P:pw"}), kCryptOk);
  std::string said = testing::internal::GetCapturedStdout();
  // The carriage return lets the second text overwrite the first on the console; its trailing
  // blanks cover the rest of the longer progress text.
  EXPECT_EQ(said, "Datei " + plain + " wird bearbeitet....\rDatei " + plain +
                      " fertig.               \n");
}

TEST_F(FileCipherTest, LongPasswordsUseTheirFirstTwentyCharacters) {
  const std::string file = Dir().File("lang.txt");
  WriteBytes(file, "Inhalt");
  // 26 letters, of which a to t count.
  ASSERT_EQ(Run(file, "/V", "abcdefghijklmnopqrstuvwxyz"), kCryptOk);
  EXPECT_EQ(Run(file, "/E", "abcdefghijklmnopqrst"), kCryptOk);
  EXPECT_EQ(ReadBytes(file), "Inhalt");
}

class EncryptedCopyTest : public kalvo::test::KalvoTest {
 protected:
  void SetUp() override {
    KalvoTest::SetUp();
    Paths().dataFolder = Dir().Path();
    // MakeEncryptedCopy writes into this subfolder and does not create it; without it the call
    // fails.
    std::filesystem::create_directory(Dir().File("Data"));
    source_ = Dir().File("standard.cfg");
    WriteBytes(source_, "FIRMA=Muster GmbH\r\n");
  }
  std::string source_;
};

TEST_F(EncryptedCopyTest, TheCopyDeciphersWithTheTransferPassword) {
  std::string copy = MakeEncryptedCopy(source_);
  EXPECT_EQ(copy, Dir().File("Data/standard.cfg.bin"));
  EXPECT_EQ(ReadBytes(source_), "FIRMA=Muster GmbH\r\n");
  EXPECT_EQ(ReadBytes(copy).substr(0, 16), std::string(kCryptMagic, 16));
  EXPECT_EQ(CryptMain({"zk", copy, "/E", "/P:KalpoNeviZ", "/K"}), kCryptOk);
  EXPECT_EQ(ReadBytes(copy), "FIRMA=Muster GmbH\r\n");

  // The password is a setting: a changed one is used, and the default no longer opens the copy.
  Config().TRANSFERPASSWORT = "AnderesWort";
  // The previous copy still lies there, deciphered, and is replaced.
  copy = MakeEncryptedCopy(source_);
  EXPECT_EQ(CryptMain({"zk", copy, "/E", "/P:KalpoNeviZ", "/K"}), kCryptWrongPassword);
  EXPECT_EQ(CryptMain({"zk", copy, "/E", "/P:AnderesWort", "/K"}), kCryptOk);
  EXPECT_TRUE(Prompter().Transcript().empty());

  Options().plainTransferCopies = 1;
  EXPECT_EQ(ReadBytes(MakeEncryptedCopy(source_)), "FIRMA=Muster GmbH\r\n");
}

TEST_F(EncryptedCopyTest, ACopyThatCannotBeMadeOrEncipheredIsReportedAndNotReturned) {
  // Already enciphered content cannot be enciphered again: no plain copy may go out.
  WriteBytes(source_, std::string(kCryptMagic, 16) + std::string(30, 'x'));
  // Magic plus 30 bytes is 46, enough for a whole header, so the content passes as enciphered. The
  // copying succeeds, the enciphering fails, and the copy has to be removed again.
  EXPECT_EQ(MakeEncryptedCopy(source_), "");
  EXPECT_FALSE(std::filesystem::exists(Dir().File("Data/standard.cfg.bin")));
  auto t = Prompter().Transcript();
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].kind, PromptKind::SystemOkCancel);
  EXPECT_EQ(t[0].text, "Die Datei '" + source_ + "' kann nicht verschlüsselt werden!");

  EXPECT_EQ(MakeEncryptedCopy(Dir().File("fehlt.cfg")), "");
  EXPECT_EQ(Prompter().Transcript().back().text,
            "Die Datei '" + Dir().File("fehlt.cfg") + "' kann nicht kopiert werden!");
  std::filesystem::remove_all(Dir().File("Data"));
  EXPECT_EQ(MakeEncryptedCopy(source_), "");
  // One prompt for each of the three failed calls.
  EXPECT_EQ(Prompter().Transcript().size(), 3u);
}
