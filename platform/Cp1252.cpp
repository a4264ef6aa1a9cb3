#include "platform/Cp1252.h"

#include <QString>
#include <array>

namespace kalvo {
namespace {

// 0x80..0x9F; 0 stands for "unassigned", which maps to the C1 control of the same value.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char32_t Decode(unsigned char b) {
  if (b >= 0x80 && b <= 0x9F) {
    char32_t c = kHigh[b - 0x80];
    return c ? c : char32_t(b);
  }
  return b;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

int Encode(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return int(c);
  for (int i = 0; i < 32; ++i) {
    if (kHigh[i] == c || (kHigh[i] == 0 && c == char32_t(0x80 + i))) return 0x80 + i;
  }
  return -1;
}

// Reads one UTF-8 character at s[i]; returns its length, or 0 when the bytes are not valid UTF-8.
size_t ReadUtf8(std::string_view s, size_t i, char32_t& c) {
  unsigned char b = s[i];
  size_t len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
  if (len == 0 || i + len > s.size()) return 0;
  if (len == 1) {
    c = b;
    return 1;
  }
  c = b & (0x7F >> len);
  for (size_t k = 1; k < len; ++k) {
    unsigned char n = s[i + k];
    if ((n & 0xC0) != 0x80) return 0;
    c = (c << 6) | (n & 0x3F);
  }
  if ((len == 2 && c < 0x80) || (len == 3 && c < 0x800) || (len == 4 && c < 0x10000)) return 0;
  return len;
}

std::string ToCp1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    char32_t c;
    size_t len = ReadUtf8(utf8, i, c);
    if (len == 0) {
      out += utf8[i++];
      continue;
    }
    int e = Encode(c);
    out += e < 0 ? '?' : char(e);
    i += len;
  }
  return out;
}

// Combining marks (and a few other characters NFC joins with what comes before) are the only
// reason to compose; plain text goes without the detour through QString.
bool MayCompose(std::string_view utf8) {
  for (size_t i = 0; i < utf8.size(); ++i) {
    if (static_cast<unsigned char>(utf8[i]) < 0xCC) continue;
    char32_t c;
    size_t len = ReadUtf8(utf8, i, c);
    if (len && c >= 0x0300) return true;
    if (len) i += len - 1;
  }
  return false;
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (unsigned char b : bytes) AppendUtf8(out, Decode(b));
  return out;
}

bool IsValidUtf8(std::string_view bytes) {
  for (size_t i = 0; i < bytes.size();) {
    char32_t c;
    size_t len = ReadUtf8(bytes, i, c);
    if (len == 0 || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return false;
    i += len;
  }
  return true;
}

namespace {

// Windows editors save "Unicode" as UTF-16 with its byte-order mark; read byte by byte it would
// be a text of NULs.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
  std::u16string units;
  units.reserve(bytes.size() / 2);
  for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
    const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
    units.push_back(char16_t(bigEndian ? (a << 8 | b) : (b << 8 | a)));
  }
  return QString::fromUtf16(units.data(), qsizetype(units.size())).toStdString();
}

}  // namespace

std::string EditedTextToUtf8(std::string_view bytes) {
  if (bytes.substr(0, 2) == "\xFF\xFE") return Utf16ToUtf8(bytes, false);
  if (bytes.substr(0, 2) == "\xFE\xFF") return Utf16ToUtf8(bytes, true);
  if (!IsValidUtf8(bytes)) return Cp1252ToUtf8(bytes);
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  return std::string(bytes);
}

std::string Utf8ToCp1252(std::string_view utf8) {
  if (!MayCompose(utf8)) return ToCp1252(utf8);
  // Each run of valid UTF-8 is composed on its own; a stray byte between runs stays a byte.
  std::string out;
  size_t run = 0;
  auto flush = [&](size_t end) {
    if (end == run) return;
    out += ToCp1252(QString::fromUtf8(utf8.data() + run, qsizetype(end - run))
                        .normalized(QString::NormalizationForm_C)
                        .toStdString());
  };
  for (size_t i = 0; i < utf8.size();) {
    char32_t c;
    size_t len = ReadUtf8(utf8, i, c);
    if (len != 0) {
      i += len;
      continue;
    }
    flush(i);
    out += utf8[i++];
    run = i;
  }
  flush(utf8.size());
  return out;
}

size_t Cp1252Length(std::string_view utf8) {
  size_t n = 0;
  for (size_t i = 0; i < utf8.size(); ++n) {
    char32_t c;
    size_t len = ReadUtf8(utf8, i, c);
    i += len ? len : 1;
  }
  return n;
}

std::string Cp1252Truncate(std::string_view utf8, size_t maxBytes) {
  size_t n = 0, i = 0;
  while (i < utf8.size() && n < maxBytes) {
    char32_t c;
    size_t len = ReadUtf8(utf8, i, c);
    i += len ? len : 1;
    ++n;
  }
  return std::string(utf8.substr(0, i));
}

}  // namespace kalvo
