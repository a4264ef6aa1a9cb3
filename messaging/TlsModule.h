#pragma once
// TLS lives in a module of its own (kalvotls.so beside the program), opened at the first
// encrypted mail connection: OpenSSL is loaded only by runs that need it. This is all the
// program knows of it; the module links OpenSSL and nothing of ours.
#include <cstddef>
#include <string>

namespace kalvo {

// One verified TLS connection over the caller's socket; as TlsChannel.
class TlsSession {
 public:
  virtual ~TlsSession() = default;
  virtual long Recv(char* buffer, size_t length, int timeoutSeconds) = 0;
  [[nodiscard]] virtual long SendAll(const char* bytes, size_t length, int timeoutSeconds) = 0;
  virtual void Shutdown() = 0;
};

// The program's bounded wait on its socket (SockWaitOverlapped): 1 when ready.
using TlsSocketWait = int (*)(int socket, short events, int limitSeconds);

struct TlsModule {
  int interfaceVersion;
  // A session after a finished and verified handshake, or nullptr with why set (German).
  TlsSession* (*start)(int socket, const std::string& host, int timeoutSeconds,
                       TlsSocketWait wait, std::string& why);
};

constexpr int kTlsModuleInterface = 1;
// The module's one exported function.
#define KALVO_TLS_ENTRY "KalvoTlsModule"
using TlsModuleEntry = const TlsModule* (*)();

// Opens the module at path; nullptr with why set (German) when it is missing or not ours.
const TlsModule* OpenTlsModule(const std::string& path, std::string& why);

// The module the mail clients use: the one UseTlsModule named, else kalvotls.so beside the
// running program, opened once.
const TlsModule* ProgramTlsModule(std::string& why);
// For a program that links TLS itself; called before any connection.
void UseTlsModule(const TlsModule* module);

}  // namespace kalvo
