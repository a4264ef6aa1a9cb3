#pragma once
// The office's key: a random key the first server writes into the shared data folder, so only
// who can read that folder can join. A workstation proves it holds the key when it logs in
// without sending it: an HMAC-SHA256 under the key of the server's challenge for that
// connection and the workstation's address and host name.
#include <optional>
#include <string>

namespace kalvo {

// Beside kalvo.NET in the data folder.
constexpr const char* kOfficeKeyFile = "kalvo.KEY";

// The key in the file; with create (the server), a new random key when there is no file yet.
// nullopt when there is none, it cannot be read or written, or it is too short to be one.
[[nodiscard]] std::optional<std::string> ReadOfficeKey(const std::string& path, bool create);
// A new random challenge, as text.
std::string NewChallenge();
// What a workstation sends with its login to answer the challenge.
std::string LoginProof(const std::string& key, const std::string& challenge,
                       const std::string& address, const std::string& host);
// Whether two proofs are the same, in a time that does not tell how much of them is.
bool SameProof(const std::string& a, const std::string& b);

}  // namespace kalvo
