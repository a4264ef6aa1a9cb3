#include "messaging/Base64.h"

#include <QByteArray>
#include <cstring>

namespace kalvo {
namespace {

bool InAlphabet(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
         c == '/';
}

}  // namespace

std::string CBase64::Encode(const unsigned char* bytes, size_t count) const {
  const QByteArray code =
      QByteArray::fromRawData(reinterpret_cast<const char*>(bytes), qsizetype(count)).toBase64();
  return code.toStdString();
}

size_t CBase64::Decode(std::string_view text, unsigned char* out) const {
  // What the decoder takes: the text up to its first character outside the alphabet, without
  // "=" (the top bit of each character is ignored, as mail gateways used to set it).
  QByteArray clean;
  clean.reserve(qsizetype(text.size()));
  for (char ch : text) {
    const unsigned char c = static_cast<unsigned char>(ch) & 0x7F;
    if (c == '=') continue;
    if (!InAlphabet(c)) break;
    clean += char(c);
  }
  const QByteArray bytes = QByteArray::fromBase64(clean);
  std::memcpy(out, bytes.constData(), size_t(bytes.size()));
  return size_t(bytes.size());
}

}  // namespace kalvo
