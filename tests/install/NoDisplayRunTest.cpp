// The run command without a display: no window nobody sees, but an invoice of the start data as
// PDF, made by an unattended run in a bare environment, and where it lies.
#include <QProcess>
#include <QRegularExpression>
#include <filesystem>
#include <gtest/gtest.h>

#include "support/TestSupport.h"

namespace kalvo::test {
namespace {

struct ScriptRun {
  int exitCode = -1;
  std::string out, err;
};

// The script under env -i: no DISPLAY, no WAYLAND_DISPLAY, only a PATH and the test's HOME.
ScriptRun RunWithoutDisplay(const std::string& home, const std::string& buildDir) {
  QProcess p;
  p.start("env", {"-i", "PATH=/usr/sbin:/usr/bin:/sbin:/bin",
                  QString::fromStdString("HOME=" + home), QString::fromStdString("TMPDIR=" + home),
                  QString::fromStdString("KALVO_BUILD_DIR=" + buildDir), "bash",
                  KALVO_SOURCE_DIR "/scripts/invoice-without-display.sh"});
  ScriptRun r;
  if (!p.waitForStarted(10000) || !p.waitForFinished(300000)) {
    p.kill();
    p.waitForFinished(5000);
    r.err = "the script did not end";
    return r;
  }
  r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.out = p.readAllStandardOutput().toStdString();
  r.err = p.readAllStandardError().toStdString();
  return r;
}

std::string PdfText(const std::string& path) {
  QProcess p;
  p.start("pdftotext", {QString::fromStdString(path), "-"});
  if (!p.waitForFinished(30000)) return {};
  return p.readAllStandardOutput().toStdString();
}

// The PDF paths the script's output names.
std::vector<std::string> NamedPdfs(const std::string& out) {
  std::vector<std::string> paths;
  QRegularExpression line("^The invoice as PDF: (.+\\.pdf)$", QRegularExpression::MultilineOption);
  for (auto it = line.globalMatch(QString::fromStdString(out)); it.hasNext();)
    paths.push_back(it.next().captured(1).toStdString());
  return paths;
}

TEST(NoDisplayRun, WritesAnInvoiceOfTheStartDataAsPdfAndSaysWhere) {
  TempDir dir;
  const std::string home = dir.File("home");
  std::filesystem::create_directories(home);
  std::vector<std::string> seen;
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    ScriptRun r = RunWithoutDisplay(home, KALVO_BINARY_DIR);
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    std::vector<std::string> pdfs = NamedPdfs(r.out);
    ASSERT_EQ(pdfs.size(), 1u) << r.out;
    EXPECT_EQ(pdfs[0].rfind(home + "/kalvo/", 0), 0u) << "in the user's data folder: " << pdfs[0];
    const std::string text = PdfText(pdfs[0]);
    EXPECT_NE(text.find("Rechnung"), std::string::npos) << text;
    EXPECT_NE(text.find("Öztürk"), std::string::npos) << "customer 3 of the start data\n" << text;
    EXPECT_NE(text.find("Beratung"), std::string::npos) << text;
    EXPECT_NE(r.out.find("scripts/run.sh"), std::string::npos) << "how to start the window\n"
                                                                << r.out;
    seen.push_back(pdfs[0]);
  }
  EXPECT_NE(seen[0], seen[1]) << "each run a new invoice; the first PDF stays";
  EXPECT_TRUE(std::filesystem::exists(seen[0]));
  // Nothing left in the temporary folder it was given.
  for (const auto& e : std::filesystem::directory_iterator(home))
    EXPECT_EQ(e.path().filename().string().rfind("kalvo-invoice-", 0), std::string::npos)
        << e.path();
}

TEST(NoDisplayRun, AMissingProgramIsAFailureAndNamesNoPdf) {
  TempDir dir;
  const std::string home = dir.File("home");
  std::filesystem::create_directories(home);
  ScriptRun r = RunWithoutDisplay(home, dir.File("no-build"));
  EXPECT_NE(r.exitCode, 0) << r.out << r.err;
  EXPECT_TRUE(NamedPdfs(r.out).empty()) << r.out;
  EXPECT_FALSE(r.err.empty());
}

}  // namespace
}  // namespace kalvo::test
