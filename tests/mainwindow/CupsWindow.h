#pragma once
// The running main window on the throw-away CUPS scheduler of the test script
// (scripts/cups-test-server.sh): the program's own printers over it, and the jobs its backend
// writes, by queue.
#include <QString>
#include <QStringList>
#include <set>
#include <string>

#include "mainwindow/RunningWindow.h"

namespace kalvo::test {

// A CUPS tool (lp, lpstat, cupsenable ...) of the scheduler: its output; ok says whether it
// ended well.
std::string RunCupsTool(const QString& program, const QStringList& args, bool* ok = nullptr);

class CupsWindow : public RunningWindow {
 protected:
  // Skips the test without the scheduler.
  void SetUp() override;
  // The jobs the queue printed so far.
  std::set<std::string> Printed(const std::string& queue) const;
  // The job CUPS hands its backend after before; empty when none comes within the bound.
  std::string NextPrinted(const std::set<std::string>& before, const std::string& queue) const;
  // Waits until no other test holds the queue, then holds it until this test ends: for tests that
  // stop a queue, which run side by side in the suite.
  void HoldQueue(const std::string& queue);
  void TearDown() override;
  // The first column of the first row the query gives on the data folder's documents.
  std::string Stored(const std::string& sql);

  std::string out_;

 private:
  int m_queueLock = -1;
};

}  // namespace kalvo::test
