/*
 * Enciphers or deciphers a file in place, driven by arguments in command-line form. CryptMain
 * checks them and fills one CryptOptions, which carries the state through the whole run; CryptRun
 * opens the file and CryptProcessFile writes the result to a temporary file beside it.
 * CryptReplaceOriginal then renames that file over the original, so an earlier failure leaves the
 * original as it was. The header holds values derived from the password, from which deciphering
 * regains the password to compare and the key for the data.
 */
#include "core/cipher/FileCipher.h"

#include <array>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/FileHelpers.h"
#include "core/config/ConfigValues.h"
#include "platform/Cp1252.h"
#include "platform/Files.h"

namespace kalvo {

// The sixteen characters fill the array without a terminating zero, so it must be compared by size
// with memcmp, not as a string.
const char kCryptMagic[16] = {'Q', '.', 'T', '.', ' ', 'Z', 'K', ' ',
                              'V', '.', '4', '.', '0', '0', 'D', 0x1A};

namespace {

// The cipher's constants; files of every version and every peer depend on them.
constexpr int kA = 251;   // multiplier of the first value: 251 * 255 - 17 fits in 16 bits
constexpr int kB = 17;    // subtrahend of the first value; 2 * 17 < 251 regains a zero byte
constexpr int kC = 29;    // addend of the first chain byte
constexpr int kD = 7;     // subtracted at each chain step
constexpr int kS = 0xA5;  // the byte assumed before the first byte of a block
constexpr int kM = 13;    // modulus of the position term

constexpr size_t kPasswordBytes = 20;
constexpr size_t kChainBytes = 19;
using PasswordBytes = std::array<uint8_t, kPasswordBytes>;

// w, v and h are written to the header. k is the key byte for the data; it is not stored but
// computed again from the regained password and w.
struct CryptKeys {
  uint32_t w = 0;
  uint8_t v = 0;
  std::array<uint8_t, kChainBytes> h{};
  uint8_t k = 0;
};

// Keeps the value modulo 256, also for negative ones: -1 gives 255. Both directions of the cipher
// rely on this wrap to cancel out.
uint8_t Low(int64_t x) { return uint8_t(x & 0xFF); }

// Adds the password bytes, their positions (0 to 19, together 190) and the low byte of w. For the
// password "A", w ends in 228, so the key is 65 + 190 + 228 = 483, which is 227 modulo 256.
uint8_t KeyByte(const PasswordBytes& p, uint32_t w) {
  int64_t sum = 0;
  for (size_t i = 0; i < kPasswordBytes; ++i) sum += p[i] + int64_t(i);
  return Low(sum + Low(w));
}

CryptKeys DeriveKeys(const PasswordBytes& p) {
  CryptKeys keys;
  // v lies between -17 and 63988, so its square fits in 32 bits. For "A" it is 65 * 251 - 17 =
  // 16298.
  int32_t v = int32_t(p[0]) * kA - kB;
  keys.w = uint32_t(v) * uint32_t(v);
  keys.v = Low(v);
  // h runs on as a full int and only its low byte is stored. Neighbouring chain bytes differ by
  // one password byte plus known constants, which is what RegainPassword undoes.
  int32_t h = int32_t(Low(keys.w)) - p[1] + kC;
  keys.h[0] = Low(h);
  for (int k = 1; k <= 18; ++k) {
    h = h - kD - 2 * (k - 1) - p[size_t(k + 1)];
    keys.h[size_t(k)] = Low(h);
  }
  keys.k = KeyByte(p, keys.w);
  return keys;
}

uint32_t WholeSquareRoot(uint32_t w) {
  // The root from floating point may be off by one, so the loops below settle it exactly. They
  // count in 64 bits because (r + 1) squared can reach 2^32.
  uint64_t r = uint64_t(std::sqrt(double(w)));
  while (r * r > w) --r;
  while ((r + 1) * (r + 1) <= w) ++r;
  return uint32_t(r);
}

PasswordBytes RegainPassword(uint32_t w, const uint8_t* h) {
  PasswordBytes p{};
  // Undoes the first step of DeriveKeys: for "A", (16298 + 17) / 251 = 65. A zero byte gives w =
  // 289, root 17, and 34 / 251 = 0.
  p[0] = Low((int64_t(WholeSquareRoot(w)) + kB) / kA);
  p[1] = Low(int64_t(Low(w)) - h[0] + kC);
  // Must mirror the loop in DeriveKeys term by term. For "A" the chain starts 1, 250, so p[2] is 1
  // - 0 - 250 - 7 = -256, which is 0 modulo 256.
  for (int k = 1; k <= 18; ++k) p[size_t(k + 1)] = Low(int64_t(h[k - 1]) - 2 * (k - 1) - h[k] - kD);
  return p;
}

// A password shorter than 20 bytes is filled with zeros and ends at the first one. A full one has
// no zero at all, hence strnlen with its limit.
std::string UpToZero(const PasswordBytes& p) {
  const char* c = reinterpret_cast<const char*>(p.data());
  return std::string(c, strnlen(c, kPasswordBytes));
}

// The state of one run. It owns both descriptors and the temporary file, and its destructor closes
// and deletes them, so the error paths can simply return.
struct CryptOptions {
  bool encipher = false;
  bool passwordGiven = false;
  bool quiet = false;
  PasswordBytes password{};
  std::string fileName;
  int input = -1;
  int output = -1;
  long long inputLength = 0;
  long long outputLength = 0;
  uint8_t key = 0;
  std::string tempPath;  // unique, beside the file

  ~CryptOptions() {
    CloseInput();
    CloseOutput();
    if (!tempPath.empty()) ::unlink(tempPath.c_str());
  }
  void CloseInput() {
    if (input >= 0) ::close(input);
    // Marks the descriptor as closed; closing the same number twice could hit a file opened in
    // between.
    input = -1;
  }
  void CloseOutput() {
    if (output >= 0) ::close(output);
    output = -1;
  }
  void Say(const char* format, ...) const __attribute__((format(printf, 2, 3))) {
    if (quiet) return;
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    std::fflush(stdout);
  }
};

bool WriteAll(int fd, const void* data, size_t size) {
  const char* p = static_cast<const char*>(data);
  // write may take only part of the data or be interrupted by a signal, so the rest is offered
  // again. With size 0 nothing is written and the result is true.
  while (size > 0) {
    ssize_t n = ::write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= size_t(n);
  }
  return true;
}

// Reads up to size bytes, fewer only at the end of the file; -1 on a read error.
ssize_t ReadBlock(int fd, uint8_t* data, size_t size) {
  size_t done = 0;
  // read may deliver less than asked before the end of the file. Callers take a short block for
  // the end, so the block must be filled as far as possible.
  while (done < size) {
    ssize_t n = ::read(fd, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    done += size_t(n);
  }
  return ssize_t(done);
}

void CryptPrintUsage() {
  std::printf(
      "+-------------------------------------------------------------+\n"
      "|     ZK - Dateiverschluesselung, Version 4.00D               |\n"
      "+-------------------------------------------------------------+\n"
      "|     Syntax: ZK <Dateiname> </V | /E> [/P:Passwort] [/K]     |\n"
      "|                             /V = Verschluesseln             |\n"
      "|                             /E = Entschluesseln             |\n"
      "|                             /K = Keine Bildschirmausgabe    |\n"
      "+-------------------------------------------------------------+\n");
  std::fflush(stdout);
}

bool CryptOpenInput(CryptOptions& o) {
  // Deciphering opens the input a second time after reading the header, so an earlier descriptor
  // is released first.
  o.CloseInput();
  o.input = ::open(o.fileName.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st;
  if (o.input < 0 || ::fstat(o.input, &st) != 0) {
    o.CloseInput();
    return false;
  }
  o.inputLength = st.st_size;
  return true;
}

// The temporary file is unique and lies beside the file: two workstations working in one shared
// folder never meet in it, and the final rename stays on one file system.
bool CryptOpenOutput(CryptOptions& o) {
  if (o.output >= 0) return true;
  if (o.tempPath.empty()) {
    std::string folder = FolderPart(o.fileName);
    std::string tmpl =
        (folder.empty() ? "./" : folder) + "." + FileNamePart(o.fileName) + ".zk-XXXXXX";
    int fd = ::mkstemp(tmpl.data());
    if (fd < 0) return false;
    o.tempPath = tmpl;
    o.output = fd;
    return true;
  }
  // A later call opens the existing temporary file for appending, so the data lands behind the
  // header already written.
  o.output = ::open(o.tempPath.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  return o.output >= 0;
}

bool CryptWriteHeader(CryptOptions& o) {
  if (!CryptOpenOutput(o)) return false;
  CryptKeys keys = DeriveKeys(o.password);
  // The key must be set here, before the first block is enciphered.
  o.key = keys.k;
  uint8_t header[kCryptHeaderSize];
  std::memcpy(header, kCryptMagic, sizeof kCryptMagic);
  // w is stored lowest byte first, whatever the machine's byte order; the readers put it together
  // the same way.
  for (int i = 0; i < 4; ++i) header[16 + i] = uint8_t(keys.w >> (8 * i));
  header[20] = keys.v;
  std::memcpy(header + 21, keys.h.data(), kChainBytes);
  bool ok = WriteAll(o.output, header, sizeof header);
  o.CloseOutput();
  return ok;
}

void CryptEncryptBlock(CryptOptions& o, uint8_t* block, size_t length) {
  // Each byte is mixed with the key, the plain byte before it and its position modulo 13. With key
  // 227, "AB" starts as 65 + 227 - 165 - 0 = 127, then 66 + 227 - 65 - 1 = 227.
  int prev = kS;
  for (size_t i = 0; i < length; ++i) {
    // The plain byte is saved before it is overwritten, because the next step needs it.
    int p = block[i];
    block[i] = Low(p + o.key - prev - int(i % kM));
    prev = p;
  }
}

void CryptDecryptBlock(CryptOptions& o, uint8_t* block, size_t length) {
  // prev and the position start anew with each block, so both directions must cut the file into
  // blocks of the same size. Here prev is the byte just regained: 127 - 227 + 165 + 0 = 65.
  int prev = kS;
  for (size_t i = 0; i < length; ++i) {
    block[i] = Low(int(block[i]) - o.key + prev + int(i % kM));
    prev = block[i];
  }
}

bool CryptCheckPassword(const CryptOptions& o, const uint8_t* header) {
  uint32_t w = uint32_t(header[16]) | uint32_t(header[17]) << 8 | uint32_t(header[18]) << 16 |
               uint32_t(header[19]) << 24;
  // Compares the passwords themselves, up to the first zero byte, not the header values.
  return UpToZero(RegainPassword(w, header + 21)) == UpToZero(o.password);
}

bool CryptReadHeader(CryptOptions& o) {
  // Uses a descriptor of its own and leaves o.input alone.
  int fd = ::open(o.fileName.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  uint8_t header[kCryptHeaderSize];
  ssize_t n = ReadBlock(fd, header, sizeof header);
  ::close(fd);
  if (n != ssize_t(sizeof header) || std::memcmp(header, kCryptMagic, sizeof kCryptMagic) != 0)
    return false;
  uint32_t w = uint32_t(header[16]) | uint32_t(header[17]) << 8 | uint32_t(header[18]) << 16 |
               uint32_t(header[19]) << 24;
  o.key = KeyByte(RegainPassword(w, header + 21), w);
  return true;
}

bool CryptDecryptFile(CryptOptions& o) {
  if (::lseek(o.input, off_t(kCryptHeaderSize), SEEK_SET) < 0) return false;
  std::vector<uint8_t> block(kCryptBlockSize);
  for (;;) {
    ssize_t n = ReadBlock(o.input, block.data(), block.size());
    if (n < 0) return false;
    CryptDecryptBlock(o, block.data(), size_t(n));
    if (!WriteAll(o.output, block.data(), size_t(n))) return false;
    // A short block marks the end. A file whose data fills its last block exactly ends with one
    // more, empty block.
    if (size_t(n) < kCryptBlockSize) return true;
  }
}

CryptResult CryptProcessFile(CryptOptions& o) {
  std::vector<uint8_t> block(kCryptBlockSize);
  if (o.encipher) {
    if (!CryptWriteHeader(o)) {
      o.Say("\rOeffnen der Ausgabedatei %s nicht moeglich.\n", o.tempPath.c_str());
      return kCryptOutputFailed;
    }
    if (!CryptOpenOutput(o)) {
      o.Say("\rOeffnen der Ausgabedatei %s nicht moeglich.\n", o.tempPath.c_str());
      return kCryptOutputFailed;
    }
    for (bool first = true;; first = false) {
      ssize_t n = ReadBlock(o.input, block.data(), block.size());
      if (n < 0) return kCryptOpenFailed;
      // Only the start of the file can hold the magic. The header is already in the temporary file
      // by now, but the original is untouched and the destructor removes the temporary file.
      if (first && size_t(n) >= sizeof kCryptMagic &&
          std::memcmp(block.data(), kCryptMagic, sizeof kCryptMagic) == 0) {
        o.Say("\rDatei '%s' ist bereits verschluesselt.\n", o.fileName.c_str());
        return kCryptAlreadyEnciphered;
      }
      CryptEncryptBlock(o, block.data(), size_t(n));
      if (!WriteAll(o.output, block.data(), size_t(n))) return kCryptOutputFailed;
      if (size_t(n) < kCryptBlockSize) return kCryptOk;
    }
  }

  uint8_t header[kCryptHeaderSize];
  ssize_t n = ReadBlock(o.input, header, sizeof header);
  // A file too short for the magic counts as not enciphered; one with the magic but a cut-off
  // header counts as unreadable.
  if (n < ssize_t(sizeof kCryptMagic) ||
      std::memcmp(header, kCryptMagic, sizeof kCryptMagic) != 0) {
    o.CloseInput();
    o.Say("\rDatei %s ist nicht verschluesselt.\n", o.fileName.c_str());
    return kCryptNotEnciphered;
  }
  if (n < ssize_t(sizeof header)) {
    o.Say("\rDatei '%s' kann nicht entschluesselt werden.\n", o.fileName.c_str());
    return kCryptHeaderUnreadable;
  }
  if (!CryptCheckPassword(o, header)) {
    o.Say("\tPasswort ist falsch !\a\n");
    return kCryptWrongPassword;
  }
  o.CloseInput();
  if (!CryptReadHeader(o)) {
    o.Say("\rDatei '%s' kann nicht entschluesselt werden.\n", o.fileName.c_str());
    return kCryptHeaderUnreadable;
  }
  if (!CryptOpenInput(o)) return kCryptOpenFailed;
  if (!CryptOpenOutput(o)) {
    o.Say("\rOeffnen der Ausgabedatei %s nicht moeglich.\n", o.tempPath.c_str());
    return kCryptOutputFailed;
  }
  return CryptDecryptFile(o) ? kCryptOk : kCryptOutputFailed;
}

// The temporary file replaces the file only when its length is the file's plus or minus the
// header; the rename replaces it in one step, so the file is never missing.
bool CryptReplaceOriginal(CryptOptions& o) {
  bool lengthOk = o.encipher
                      ? o.outputLength == o.inputLength + static_cast<long long>(kCryptHeaderSize)
                      : o.inputLength == o.outputLength + static_cast<long long>(kCryptHeaderSize);
  if (!lengthOk) return false;
  struct stat st;
  int fd = ::open(o.tempPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  // The data must reach the disk before the rename; otherwise a crash could leave the file's name
  // on incomplete contents.
  bool ok = ::fsync(fd) == 0;
  // mkstemp creates the file for its owner alone, so the original's permissions are copied to keep
  // it open to the same users.
  if (ok && ::stat(o.fileName.c_str(), &st) == 0) ok = ::fchmod(fd, st.st_mode & 07777) == 0;
  ::close(fd);
  if (!ok || ::rename(o.tempPath.c_str(), o.fileName.c_str()) != 0) return false;
  // The temporary name no longer exists after the rename; clearing it keeps the destructor from
  // deleting whatever might bear that name.
  o.tempPath.clear();
  return true;
}

CryptResult CryptRun(CryptOptions& o) {
  const char* name = o.fileName.c_str();
  if (!FileExists(o.fileName)) {
    o.Say("Datei %s nicht gefunden !\n", name);
    return kCryptFileNotFound;
  }
  if (FileNamePart(o.fileName) == "ZK.EXE") {
    o.Say("\rDatei %s kann nicht bearbeitet werden !!!\n", name);
    return kCryptRefused;
  }
  if (!CryptOpenInput(o)) {
    o.Say("Datei %s konnte nich geoeffnet werden !\n", name);
    return kCryptOpenFailed;
  }
  o.Say("Datei %s wird bearbeitet....", name);
  CryptResult r = CryptProcessFile(o);
  if (r != kCryptOk) return r;
  struct stat st;
  // The length is taken while the output is still open, and CryptReplaceOriginal depends on it.
  if (o.output < 0 || ::fstat(o.output, &st) != 0) return kCryptOutputFailed;
  o.outputLength = st.st_size;
  o.CloseInput();
  o.CloseOutput();
  if (!CryptReplaceOriginal(o)) return kCryptReplaceFailed;
  o.Say("\rDatei %s fertig.               \n", name);
  return kCryptOk;
}

}  // namespace

int CryptMain(int argumentCount, const char* const* arguments) {
  auto arg = [&](int i) { return std::string(arguments[i] ? arguments[i] : ""); };
  if (argumentCount < 3) {
    CryptPrintUsage();
    return kCryptUsage;
  }
  std::string command = arg(2);
  // Only the character after the slash counts, in either case: "/v" enciphers like "/V".
  char letter = command.size() >= 2 ? char(std::toupper((unsigned char)command[1])) : 0;
  bool usage = command.empty() || command[0] != '/' || (letter != 'V' && letter != 'E');
  // The places are fixed: the password is argument 3 and "/K" argument 4, so quiet running needs a
  // "/P:" before it, even an empty one.
  if (argumentCount > 3 && arg(3).rfind("/P:", 0) != 0) usage = true;
  if (argumentCount > 4 && arg(4).rfind("/K", 0) != 0) usage = true;
  if (usage) {
    CryptPrintUsage();
    return kCryptUsage;
  }

  CryptOptions o;
  o.encipher = letter == 'V';
  if (argumentCount > 3) {
    // The format holds 20 password bytes: a longer password is used by its first 20.
    std::string bytes = Utf8ToCp1252(arg(3).substr(3)).substr(0, kPasswordBytes);
    // Bytes behind a short password stay zero from the initialisation, as UpToZero and the key
    // derivation expect.
    std::memcpy(o.password.data(), bytes.data(), bytes.size());
    o.passwordGiven = true;
  }
  // A fourth argument has passed the "/K" test above, so its presence is enough.
  o.quiet = argumentCount > 4;
  o.fileName = arg(1);
  return CryptRun(o);
}

int CryptMain(const std::vector<std::string>& arguments) {
  std::vector<const char*> argv;
  // The pointers refer to the strings in arguments, which outlive the call.
  for (const auto& a : arguments) argv.push_back(a.c_str());
  return CryptMain(int(argv.size()), argv.data());
}

std::string TransferPassword() { return Config().TRANSFERPASSWORT; }

}  // namespace kalvo
