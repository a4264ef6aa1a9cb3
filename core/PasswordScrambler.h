#pragma once
// Passwords in profiles are stored scrambled: lower-case hex of the scrambled Windows-1252 bytes,
// followed by the marker bytes 0x21 0xBF 0x21 ("!¿!" in memory).
#include <optional>
#include <string>
#include <string_view>

namespace kalvo {

inline constexpr std::string_view kScrambleMarker = "!\xC2\xBF!";  // UTF-8 of 21 BF 21
inline constexpr size_t kMaxPasswordBytes = 100;

// Hex digits without the marker; empty for an empty password or one over 100 bytes.
std::string ScramblePassword(std::string_view password);
// The password, or empty for a text over 200 characters or a pair that is not hex.
std::string UnscramblePassword(std::string_view hex);

// The stored form (hex + marker, or empty for an empty password); nullopt when the password is
// too long to store, so the caller can refuse it instead of silently writing nothing.
[[nodiscard]] std::optional<std::string> StoredPasswordForm(std::string_view password);
// A profile value as the password it stands for: with the marker, unscrambled; without, as is.
std::string PasswordFromStoredValue(std::string_view value);
// The message shown when a password cannot be stored.
std::string PasswordTooLongMessage();

}  // namespace kalvo
