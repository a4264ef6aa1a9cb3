#pragma once
// The program's own file cipher, called like a command-line tool: CryptMain(file, "/V" or "/E",
// "/P:password", "/K"). An enciphered file is a 40-byte header followed by the content in blocks
// of 32000 bytes; peers decipher these files, so the layout and constants never change. A file
// is changed in place: the result goes to a temporary file beside it, which replaces it only
// when its length checks out.
#include <string>
#include <vector>

namespace kalvo {

// What a run ended with; 0 is success, everything else left the file unchanged.
enum CryptResult : int {
  kCryptOk = 0,
  kCryptUsage = 1,  // arguments not understood; the usage text was written
  kCryptFileNotFound = 2,
  kCryptRefused = 3,  // the tool's own program file
  kCryptOpenFailed = 4,
  kCryptOutputFailed = 5,  // the temporary file could not be made or written
  kCryptAlreadyEnciphered = 6,
  kCryptNotEnciphered = 7,
  kCryptHeaderUnreadable = 8,
  kCryptWrongPassword = 9,
  kCryptReplaceFailed = 10,  // the lengths did not check out, or the rename failed
};

constexpr size_t kCryptHeaderSize = 40;
constexpr size_t kCryptBlockSize = 32000;
// The first 16 bytes of every enciphered file.
extern const char kCryptMagic[16];

// arguments[0] the tool's name (unused), [1] the file, [2] "/V" or "/E" (either case),
// [3] "/P:" and the password (at most 20 characters are used), [4] "/K" for no console output.
int CryptMain(int argumentCount, const char* const* arguments);
int CryptMain(const std::vector<std::string>& arguments);

// The password both sides of a transfer use (the setting TRANSFERPASSWORT).
std::string TransferPassword();

}  // namespace kalvo
