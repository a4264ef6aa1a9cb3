// The module kalvotls.so: its one exported function.
#include "messaging/tls/OpenSslSession.h"

extern "C" __attribute__((visibility("default"))) const kalvo::TlsModule* KalvoTlsModule() {
  return &kalvo::OpenSslTls();
}
