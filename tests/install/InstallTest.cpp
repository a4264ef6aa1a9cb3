// cmake --install into a temporary prefix: every file where the desktop and the program look for
// it, the launcher and metainfo valid, and the installed copy starting with its data in $HOME.
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QXmlStreamReader>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>

#include "platform/Files.h"
#include "support/ProgramRun.h"
#include "support/TestSupport.h"

namespace kalvo::test {
namespace fs = std::filesystem;
namespace {

struct Outcome {
  // Stays -1 when the tool does not start, runs out of time or crashes, so a comparison with 0
  // fails in each of these cases.
  int exitCode = -1;
  std::string out, err;
};

Outcome RunTool(const QString& program, const QStringList& args, int timeoutMs = 120000) {
  QProcess p;
  p.start(program, args);
  Outcome o;
  if (!p.waitForStarted(10000)) {
    o.err = "not started: " + program.toStdString();
    return o;
  }
  if (!p.waitForFinished(timeoutMs)) {
    // The second wait lets the killed process end before QProcess is destroyed, which would
    // otherwise warn about a process still running.
    p.kill();
    p.waitForFinished(5000);
    o.err = "did not end: " + program.toStdString();
    return o;
  }
  o.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  o.out = p.readAllStandardOutput().toStdString();
  o.err = p.readAllStandardError().toStdString();
  return o;
}

// Directories are left out, so an empty one goes unnoticed. A link to a file counts as a file. A
// missing root throws, which is why the tests first assert that the installation worked.
std::set<std::string> FilesBelow(const std::string& root) {
  std::set<std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(root))
    // Lexically: fs::relative would follow bin/kalvo to the program it leads to.
    if (!e.is_directory()) files.insert(e.path().lexically_relative(root).string());
  return files;
}

// One installation serves all tests of the suite. They must only read below the prefix, because
// two of them compare its list of files.
class InstallTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new TempDir;
    // Without a closing slash: At adds one, and the launcher test appends "/bin/kalvo" to it.
    prefix_ = dir_->Path() + "usr";
    // Nothing is asserted here. The outcome is kept, and each test starts by checking its exit
    // code, so a failed installation shows its own error output.
    install_ = RunTool(KALVO_CMAKE, {"--install", KALVO_BINARY_DIR, "--prefix",
                                     QString::fromStdString(prefix_)});
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  static std::string At(const std::string& rel) { return prefix_ + "/" + rel; }

  static TempDir* dir_;
  static std::string prefix_;
  static Outcome install_;
};
TempDir* InstallTest::dir_ = nullptr;
std::string InstallTest::prefix_;
Outcome InstallTest::install_;

TEST_F(InstallTest, PutsEveryFileInPlaceAndNothingElse) {
  ASSERT_EQ(install_.exitCode, 0) << install_.err;
  const std::string program = "lib/kalvo/";
  std::set<std::string> expected = {
      "bin/kalvo",
      program + "kalvo",
      program + "kalvoupd",
      program + "kalvopostie",
      program + "kalvoweb.so",
      program + "kalvotls.so",
      program + "kalvolike.so",
      program + "lizenz.txt",
      "share/applications/de.kalvento.kalvo.desktop",
      "share/metainfo/de.kalvento.kalvo.metainfo.xml",
      "share/man/man1/kalvo.1",
      "share/doc/kalvento/copyright",
      "share/icons/hicolor/scalable/apps/kalvo.svg",
  };
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
    expected.insert("share/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) +
                    "/apps/kalvo.png");
  // The start data as the build made them, every file.
  const std::string startdat = std::string(KALVO_BINARY_DIR) + "/bin/StartDat";
  // The list is taken from the build folder, so new start data needs no change here. The contents
  // are compared too, not just the names.
  for (const std::string& f : FilesBelow(startdat)) {
    expected.insert(program + "StartDat/" + f);
    EXPECT_EQ(ReadBytes(At(program + "StartDat/" + f)), ReadBytes(startdat + "/" + f)) << f;
  }
  // Comparing whole sets catches a surplus file as well as a missing one.
  EXPECT_EQ(FilesBelow(prefix_), expected);
  // The manifest names every file, the link and the launcher written at install time too.
  std::set<std::string> manifest;
  // CMake rewrites this manifest in the build folder with each installation. Another installation
  // from the same folder while the tests run would put other paths here.
  for (const std::string& line : SplitLines(ReadBytes(KALVO_BINARY_DIR "/install_manifest.txt")))
    if (!line.empty()) manifest.insert(fs::path(line).lexically_relative(prefix_).string());
  EXPECT_EQ(manifest, expected);
  EXPECT_NE(ReadBytes(At("share/doc/kalvento/copyright")).find("Lizenzvereinbarung"), std::string::npos)
      << "the licence where Debian keeps it";

  for (const char* exe : {"kalvo", "kalvoupd", "kalvopostie"})
    EXPECT_TRUE(QFileInfo(QString::fromStdString(At(program + exe))).isExecutable()) << exe;
  // bin/kalvo leads to the program folder, where kalvo finds its modules and start data.
  EXPECT_TRUE(fs::is_symlink(At("bin/kalvo")));
  // Both sides are resolved fully, so the check holds whether the link is relative or absolute.
  EXPECT_EQ(fs::canonical(At("bin/kalvo")), fs::canonical(At(program + "kalvo")));
}

TEST_F(InstallTest, IconsHaveTheirSizes) {
  ASSERT_EQ(install_.exitCode, 0) << install_.err;
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const std::string s = std::to_string(size);
    QImage image(QString::fromStdString(At("share/icons/hicolor/" + s + "x" + s + "/apps/kalvo.png")));
    // Asserted, because the checks below need a loaded image.
    ASSERT_FALSE(image.isNull()) << size;
    EXPECT_EQ(image.size(), QSize(size, size));
    // Drawn, not empty: the tile's blue in the middle of the left edge.
    EXPECT_EQ(image.pixelColor(size / 10, size / 2).rgb() & 0xffffff, 0x1f4e8cu) << size;
  }
  QXmlStreamReader svg(QByteArray::fromStdString(ReadBytes(At("share/icons/hicolor/scalable/apps/kalvo.svg"))));
  ASSERT_TRUE(svg.readNextStartElement());
  EXPECT_EQ(svg.name(), u"svg");
  EXPECT_EQ(svg.attributes().value("viewBox"), u"0 0 128 128");
  int paths = 0;
  // The reader is also at its end after an error, so a broken file ends the loop and is reported
  // by hasError below.
  while (!svg.atEnd())
    if (svg.readNext() == QXmlStreamReader::StartElement && svg.name() == u"path") ++paths;
  EXPECT_FALSE(svg.hasError()) << svg.errorString().toStdString();
  EXPECT_GE(paths, 3);  // tile, sheet, corner
}

TEST_F(InstallTest, LauncherAndMetainfoAreValid) {
  ASSERT_EQ(install_.exitCode, 0) << install_.err;
  const std::string desktop = At("share/applications/de.kalvento.kalvo.desktop");
  Outcome v = RunTool("desktop-file-validate", {QString::fromStdString(desktop)});
  EXPECT_EQ(v.exitCode, 0) << v.out << v.err;
  // The validator can print remarks and still end with 0, so its output has to be empty as well.
  EXPECT_EQ(v.out + v.err, "");
  const std::string text = ReadBytes(desktop);
  // The launcher carries the full path of this prefix, in quotes. The line break in the searched
  // text makes sure nothing follows the value.
  EXPECT_NE(text.find("Exec=\"" + prefix_ + "/bin/kalvo\"\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Icon=kalvo\n"), std::string::npos);

  // Without network access the result does not depend on whether the linked pages can be reached.
  Outcome a = RunTool("appstreamcli", {"validate", "--no-net", "--pedantic",
                                       QString::fromStdString(At("share/metainfo/de.kalvento.kalvo.metainfo.xml"))});
  EXPECT_EQ(a.exitCode, 0) << a.out << a.err;
}

TEST_F(InstallTest, ManualPageNamesEveryOption) {
  ASSERT_EQ(install_.exitCode, 0) << install_.err;
  const std::string page = At("share/man/man1/kalvo.1");
  // -k: read as UTF-8 through preconv, as man does.
  Outcome g = RunTool("groff", {"-k", "-man", "-ww", "-z", "-Tutf8", QString::fromStdString(page)});
  EXPECT_EQ(g.exitCode, 0);
  // The first pass prints no page (-z) but turns on all warnings (-ww), so anything on standard
  // error is a fault in the page's markup.
  EXPECT_EQ(g.err, "");
  // The second pass makes the text to search. The options after -P switch off colour codes and
  // overstriking, which would otherwise split the option names.
  Outcome t = RunTool("groff", {"-k", "-man", "-Tutf8", "-P", "-cbou", QString::fromStdString(page)});
  ASSERT_EQ(t.exitCode, 0) << t.err;
  for (const char* option : {"--help", "--version", "-C", "-D", "-E", "-F", "-G", "-H", "-I", "-K",
                             "-L", "-N", "-O", "-P", "-S", "-T", "-V"})
    EXPECT_NE(t.out.find(std::string(option)), std::string::npos) << option;
}

// The installed copy starts in a fresh HOME, seeds $HOME/kalvo from its start data and writes
// nothing into its program folder.
TEST_F(InstallTest, InstalledCopyRunsWithItsDataInHome) {
  ASSERT_EQ(install_.exitCode, 0) << install_.err;
  // Only names are compared later: a file added or removed by the run is noticed, a changed one is
  // not.
  const auto before = FilesBelow(prefix_);
  TempDir home;
  {
    // Started through the link in bin, as a user would start it. The block ends the run object's
    // life before the files are listed again.
    ProgramRun run(home.Path(), {"-I1", "-N"}, {}, {}, {}, At("bin/kalvo"));
    ASSERT_TRUE(run.WaitForWindow(60000)) << run.Process().readAllStandardError().toStdString();
    // The home folder is new, so these files can only come from this run.
    EXPECT_TRUE(fs::exists(home.File("kalvo/standard.cfg")));
    EXPECT_TRUE(fs::exists(home.File("kalvo/adressen.db")));
  }
  EXPECT_EQ(FilesBelow(prefix_), before);
}

}  // namespace
}  // namespace kalvo::test
