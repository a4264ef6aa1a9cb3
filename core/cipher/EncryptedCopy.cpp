/*
 * Copies a file into the data folder as its name plus ".bin" and, unless plain copies are chosen,
 * enciphers that copy in place through CryptMain; the source is only read, and failures show a
 * message.
 */
#include "core/cipher/EncryptedCopy.h"

#include <cstdio>
#include <unistd.h>

#include "core/CustomerFiles.h"
#include "core/Globals.h"
#include "core/MessageBox.h"
#include "core/Options.h"
#include "core/cipher/FileCipher.h"
#include "platform/Files.h"

namespace kalvo {
namespace {

void Report(const char* format, const std::string& path) {
  char buf[1024];
  std::snprintf(buf, sizeof buf, format, path.c_str());
  SystemMessageBox(buf, true);
}

}  // namespace

std::string MakeEncryptedCopy(const std::string& sourcePath) {
  std::string copy =
      EnsureTrailingSlash(Paths().dataFolder) + "Data/" + FindFileName(sourcePath) + ".bin";
  auto bytes = ReadFileBytes(sourcePath);
  if (!bytes || !WriteFileAtomic(copy, *bytes)) {
    Report("Die Datei '%s' kann nicht kopiert werden!", sourcePath);
    return {};
  }
  if (Options().plainTransferCopies) return copy;
  // "zk" fills the program name's place, since CryptMain takes the file from index 1.
  if (CryptMain({"zk", copy, "/V", "/P:" + TransferPassword(), "/K"}) != kCryptOk) {
    ::unlink(copy.c_str());
    Report("Die Datei '%s' kann nicht verschlüsselt werden!", sourcePath);
    return {};
  }
  return copy;
}

}  // namespace kalvo
