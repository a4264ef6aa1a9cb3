/*
 * Turns a password into hex text and back. Each Windows-1252 byte is stored as its difference from
 * the plain byte before it, shifted by its position and a constant. Both directions must therefore
 * walk the bytes from the front with the same three constants.
 */
#include "core/PasswordScrambler.h"

#include "core/TextHelpers.h"
#include "platform/Cp1252.h"

namespace kalvo {
namespace {

// Fixed for the lifetime of stored profiles.
constexpr unsigned char kStart = 0x5A;
constexpr int kPeriod = 7;
constexpr unsigned char kAddend = 0x2B;

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string ScramblePassword(std::string_view password) {
  std::string p = Utf8ToCp1252(password);
  // The limit counts converted bytes, so an umlaut that takes two bytes in UTF-8 counts once.
  if (p.empty() || p.size() > kMaxPasswordBytes) return {};
  static const char* digits = "0123456789abcdef";
  std::string out;
  unsigned char prev = kStart;
  for (size_t i = 0; i < p.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(p[i]);
    // The cast keeps the result modulo 256. For "AB", 0x41 - 0x5A - 0 + 0x2B gives 12, then 0x42 -
    // 0x41 - 1 + 0x2B gives 2b.
    unsigned char s = static_cast<unsigned char>(c - prev - (i % kPeriod) + kAddend);
    out += digits[s >> 4];
    out += digits[s & 15];
    prev = c;
  }
  return out;
}

std::string UnscramblePassword(std::string_view hex) {
  if (hex.size() > 200) return {};
  // The division ignores a last digit that has no partner.
  size_t m = hex.size() / 2;
  std::string p;
  unsigned char prev = kStart;
  for (size_t i = 0; i < m; ++i) {
    int hi = HexValue(hex[2 * i]), lo = HexValue(hex[2 * i + 1]);
    if (hi < 0 || lo < 0) return {};
    unsigned char s = static_cast<unsigned char>(hi * 16 + lo);
    unsigned char c = static_cast<unsigned char>(s + prev + (i % kPeriod) - kAddend);
    p += char(c);
    prev = c;
  }
  return Cp1252ToUtf8(p);
}

std::optional<std::string> StoredPasswordForm(std::string_view password) {
  if (password.empty()) return std::string();
  std::string hex = ScramblePassword(password);
  // The empty password has already returned above, so an empty result here means it was refused.
  if (hex.empty()) return std::nullopt;
  return hex + std::string(kScrambleMarker);
}

std::string PasswordFromStoredValue(std::string_view value) {
  if (value.find(kScrambleMarker) == std::string_view::npos) return std::string(value);
  return UnscramblePassword(ReplaceAll(std::string(value), kScrambleMarker, ""));
}

std::string PasswordTooLongMessage() {
  return "Das Passwort ist zu lang (höchstens 100 Zeichen) und wurde nicht gespeichert!";
}

}  // namespace kalvo
