// Wall time from starting a program to its shown window answering on its instance channel:
// kalvo on a fresh data folder seeded from the start data, against a program that shows one
// plain QDialog. Prints both medians and their ratio.
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "platform/InstanceChannel.h"

namespace {

double TimeToWindow(const QString& program, const QString& home) {
  QString channel = QString("kalvo-bench-%1").arg(QCoreApplication::applicationPid());
  QProcess p;
  auto env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", env.value("QT_QPA_PLATFORM", "offscreen"));
  env.insert("KALVO_INSTANCE_CHANNEL", channel);
  env.insert("HOME", home);
  env.insert("KALVO_PROMPT_TRANSCRIPT", home + "/prompts.txt");  // never wait on a dialog
  p.setProcessEnvironment(env);
  p.setWorkingDirectory(home);
  auto start = std::chrono::steady_clock::now();
  p.start(program, {});
  double ms = -1;
  for (int i = 0; i < 2000; ++i) {
    if (kalvo::SendInstanceRequest("PING", 50, channel.toStdString())) {
      ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  kalvo::SendInstanceRequest("COMMAND 57665", 2000, channel.toStdString());
  if (!p.waitForFinished(5000)) p.kill();
  p.waitForFinished(2000);
  return ms;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QString bin = QCoreApplication::applicationDirPath();
  const int runs = argc > 1 ? std::atoi(argv[1]) : 7;
  std::vector<double> kalvo, minimal;
  for (int i = 0; i < runs; ++i) {
    QTemporaryDir home;  // a new data folder each time: the seeding is part of the start
    kalvo.push_back(TimeToWindow(bin + "/kalvo", home.path()));
    QTemporaryDir home2;
    minimal.push_back(TimeToWindow(bin + "/minimal_dialog", home2.path()));
  }
  double k = Median(kalvo), m = Median(minimal);
  std::printf("kalvo start to window: %.1f ms (median of %d)\n", k, runs);
  std::printf("minimal dialog:        %.1f ms\n", m);
  std::printf("ratio:                 %.2f\n", m > 0 ? k / m : 0.0);
  return 0;
}
