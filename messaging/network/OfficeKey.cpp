// The office's key file, the challenges and the proofs of a login.
#include "messaging/network/OfficeKey.h"

#include <fcntl.h>
#include <unistd.h>

#include <QByteArray>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <cerrno>
#include <filesystem>
#include <fstream>

namespace kalvo {
namespace {

// As hex this becomes 64 digits, within the 32 to 256 characters ReadKeyText accepts.
constexpr size_t kKeyBytes = 32;
constexpr size_t kShortestKey = 32;  // hex digits: 128 bits
constexpr size_t kLongestKey = 256;

std::string RandomHex(size_t bytes) {
  QByteArray raw(qsizetype(bytes), '\0');
  QRandomGenerator* random = QRandomGenerator::system();
  for (qsizetype i = 0; i < raw.size(); ++i) raw[i] = char(random->generate() & 0xFF);
  return raw.toHex().toStdString();
}

std::optional<std::string> ReadKeyText(const std::string& path, bool& missing) {
  std::error_code error;
  // Missing is set only when the lookup itself worked. A folder that cannot be examined leaves it
  // false, so ReadOfficeKey makes no new key there.
  missing = !std::filesystem::exists(path, error) && !error;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // One character more than the longest key is read, so an overlong file shows as 257 characters
  // and is refused instead of being cut to a valid length. A key of 256 digits with a newline
  // still passes, since the end is trimmed first.
  std::string text(kLongestKey + 1, '\0');
  in.read(text.data(), std::streamsize(text.size()));
  text.resize(size_t(in.gcount()));
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
    text.pop_back();
  if (text.size() < kShortestKey || text.size() > kLongestKey) return std::nullopt;
  return text;
}

}  // namespace

std::optional<std::string> ReadOfficeKey(const std::string& path, bool create) {
  bool missing = false;
  if (auto key = ReadKeyText(path, missing); key || !missing || !create) return key;
  // Made once: a second server that comes at the same moment reads the first one's key.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return errno == EEXIST ? ReadKeyText(path, missing) : std::nullopt;
  const std::string key = RandomHex(kKeyBytes);
  const bool written = ::write(fd, key.data(), key.size()) == ssize_t(key.size());
  const bool closed = ::close(fd) == 0;
  // A partly written file must go: with O_EXCL its presence would keep a later start from making a
  // key.
  if (!written || !closed) {
    ::unlink(path.c_str());
    return std::nullopt;
  }
  return key;
}

std::string NewChallenge() { return RandomHex(16); }

std::string LoginProof(const std::string& key, const std::string& challenge,
                       const std::string& address, const std::string& host) {
  const std::string text = challenge + "\t" + address + "\t" + host;
  // The key enters as the hex text of the file, not decoded to bytes, so both sides must use the
  // same characters.
  return QMessageAuthenticationCode::hash(QByteArray::fromStdString(text),
                                          QByteArray::fromStdString(key),
                                          QCryptographicHash::Sha256)
      .toHex()
      .toStdString();
}

bool SameProof(const std::string& a, const std::string& b) {
  // Different lengths already decide the result, yet the loop still runs over the shorter one.
  // Differences are gathered with OR and end nothing early: "ab" against "ac" leaves 1.
  unsigned char differ = a.size() == b.size() ? 0 : 1;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    differ |= static_cast<unsigned char>(a[i] ^ b[i]);
  return differ == 0;
}

}  // namespace kalvo
