#pragma once
// The downloader's test world: an HTTP server on 127.0.0.1, zip archives made by Python's
// zipfile, and listings of a folder tree to show what a run wrote.
#include <gtest/gtest.h>

#include <QProcess>
#include <map>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace kalvoupd::test {

inline const std::string kOldProgram = "alter Stand";

// A fresh folder with the installed program at prog/kalvo (kOldProgram, mode 0750) and an
// empty update folder data/Update/.
class UpdateWorld : public ::testing::Test {
 protected:
  void SetUp() override;
  std::string Program() const { return dir_.File("prog/kalvo"); }
  std::string Update() const { return dir_.File("data/Update/"); }
  void EmptyUpdateFolder() const;
  // Every file outside the update folder and the given subfolders.
  std::map<std::string, std::string> World(std::vector<std::string> leaveOut = {}) const;

  kalvo::test::TempDir dir_;
};

class UpdateServer {
 public:
  // root: the served files. witnessFrom/To: copied when the first request arrives. tls: the
  // certificate and key files of an https server.
  explicit UpdateServer(const std::string& root, const std::string& witnessFrom = {},
                        const std::string& witnessTo = {},
                        const std::pair<std::string, std::string>& tls = {});
  ~UpdateServer();
  bool Started() const { return port_ > 0; }
  std::string Url(const std::string& path) const;  // path with leading "/"
  std::vector<std::string> Requests() const;       // request lines, in order

 private:
  QProcess process_;
  std::string log_;
  std::string scheme_ = "http";
  int port_ = 0;
};

// Members as make_zip.py takes them: "NAME=SIZE", "NAME=@FILE", "NAME->TARGET".
bool MakeZip(const std::string& path, const std::vector<std::string>& members);
// A certificate for 127.0.0.1 and its key, made by openssl in folder; false when it failed.
bool MakeCertificate(const std::string& folder);
// Publishes PATH + ".sha256" as sha256sum writes it.
void PublishChecksum(const std::string& path);

// Every file below folder (relative path -> bytes), leaving out the given subfolders.
std::map<std::string, std::string> FilesBelow(const std::string& folder,
                                              const std::vector<std::string>& leaveOut = {});

std::string ReadAll(const std::string& path);
void WriteAll(const std::string& path, const std::string& bytes, int mode = 0644);
int ModeOf(const std::string& path);

}  // namespace kalvoupd::test
