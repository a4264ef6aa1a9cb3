#include "printing/PdfEncryption.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/Files.h"
#include "platform/Process.h"

namespace kalvo {

bool EncryptPdf(const std::string& source, const std::string& target, const std::string& password) {
  if (password.empty() || password.find_first_of("\r\n") != std::string::npos) return false;
  std::string argFile = FolderPart(target) + ".kalvo-qpdf-XXXXXX";
  int fd = ::mkstemp(argFile.data());
  if (fd < 0) return false;
  // One argument per line; mkstemp made the file readable by us only.
  std::string args = "--encrypt\n" + password + "\n" + password + "\n256\n--\n";
  bool written = ::write(fd, args.data(), args.size()) == ssize_t(args.size());
  ::close(fd);
  ProcessResult r;
  if (written) r = RunProcess("qpdf", {source, "@" + argFile, target}, 120000);
  ::unlink(argFile.c_str());
  // 3: done, with warnings about the input.
  bool ok = r.started && !r.timedOut && (r.exitCode == 0 || r.exitCode == 3);
  if (!ok) ::unlink(target.c_str());
  return ok;
}

}  // namespace kalvo
