#pragma once
// The whole program in unattended runs (-D letter command files, -G customer templates, -E), in a
// fresh home whose data folder the first start seeds with the sample data (customer 3 exists,
// 4711 does not).
#include <gtest/gtest.h>
#include <unistd.h>

#include <QProcess>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ui/automation/DocumentAutomation.h"
#include "app/ui/frame/CKentoDlg.h"
#include "core/CommandIds.h"
#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/MessageList.h"
#include "core/valuetable/ValueTable.h"
#include "platform/Cp1252.h"
#include "platform/Files.h"
#include "support/ProgramRun.h"
#include "support/TestSupport.h"

namespace kalvo::test {

class UnattendedRun : public test::KalvoTest {
 protected:
  void SetUp() override {
    KalvoTest::SetUp();
    home = Dir().File("home/");
    start = Dir().File("start/");
    data = home + "kalvo/";
    std::filesystem::create_directories(home);
    std::filesystem::create_directories(start);
  }
  // Runs kalvo to its end; false when it did not end by itself.
  bool Run(const std::vector<std::string>& words, int timeoutMs = 30000,
           const QStringList& environment = {}) {
    QStringList args;
    for (const auto& w : words) args << QString::fromStdString(w);
    ProgramRun run(start, args, {}, home, environment);
    bool ended = run.WaitForEnd(timeoutMs);
    prompts = run.Prompts();
    exitCode = run.Process().exitCode();
    return ended;
  }
  void Seed() { ASSERT_TRUE(Run({"-I1", "-N", "-E"})) << "-E alone ends too"; }
  std::string WriteFile(const std::string& name, const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) text += l + "\r\n";
    std::string path = Dir().File(name);
    test::WriteBytes(path, Utf8ToCp1252(text));
    return path;
  }
  std::string InvoiceTemplate() {
    return WriteFile("VORLAGE3.QZR", {"0", "0", "0", "14", "1", "0", "", "1", "", "", "",
                                         "2\t\tBeratung\t20\t80.00\t160.00\t\t"});
  }
  std::vector<std::string> LogTexts() { return test::EventLogTexts(data); }
  bool Logged(const std::string& part) {
    for (const auto& t : LogTexts())
      if (t.find(part) != std::string::npos) return true;
    return false;
  }
  // What the last run showed and the event log holds, for a failure's report.
  std::string Transcript() {
    std::string out;
    for (const auto& p : prompts) out += "prompt: " + p + "\n";
    for (const auto& t : LogTexts()) out += "log: " + t + "\n";
    return out;
  }
  bool Prompted(const std::string& part) {
    for (const auto& p : prompts)
      if (p.find(part) != std::string::npos) return true;
    return false;
  }
  // Rows of the document header table of the data folder.
  std::vector<std::string> StoredDocuments(const std::string& where) {
    QProcess q;
    q.start("sqlite3", {QString::fromStdString(data + "dokumente.db"),
                        QString::fromStdString("SELECT DOCNR FROM protadr WHERE " + where +
                                               " ORDER BY DOCNR")});
    q.waitForFinished(10000);
    return SplitLines(q.readAllStandardOutput().toStdString());
  }

  // The invoice set of the workstation's value table (value 16), as the settings store it.
  void SetInvoiceSet(const std::string& tokens) {
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    Paths().dataFolder = data;
    ASSERT_EQ(::chdir(data.c_str()), 0);
    std::string table = std::string(host) + ".xx1";
    if (!FileExists(data + table)) ASSERT_EQ(CreateValueTable(table), 0);
    Paths().valueTableName = table;
    ASSERT_EQ(StoreValueString(16, tokens, TellByMessageBox()), 16);
  }
  // Lines added to the start profile of the data folder.
  void AddToProfile(const std::string& lines) {
    std::string profile = ReadBytes(data + "standard.cfg");
    WriteBytes(data + "standard.cfg", profile + Utf8ToCp1252(lines));
  }
  // One statement on a database file of the data folder, through the sqlite3 shell.
  std::string Sqlite(const std::string& file, const std::string& sql) {
    QProcess q;
    q.start("sqlite3", {QString::fromStdString(data + file), QString::fromStdString(sql)});
    q.waitForFinished(10000);
    return q.readAllStandardOutput().toStdString();
  }

  std::string home, start, data;
  std::vector<std::string> prompts;
  int exitCode = -1;
};

inline bool SaveIsBuilt() { return CKentoDlg::HasCommand(cmd::SaveDocument); }

}  // namespace kalvo::test
