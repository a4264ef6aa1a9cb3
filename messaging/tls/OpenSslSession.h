#pragma once
// TLS on OpenSSL, as the module kalvotls.so gives it to kalvo and as kalvopostie links it: the
// mailer runs from the data folder, where no module lies beside it.
#include "messaging/TlsModule.h"

namespace kalvo {

const TlsModule& OpenSslTls();

}  // namespace kalvo
