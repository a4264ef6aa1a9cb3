#pragma once
// The profile of the SMS tests: the program's own mail client, the letter service and the
// gateway with their addresses and credentials.
#include "core/config/ConfigValues.h"

namespace kalvo::test {

inline void ConfigureSmsProfile() {
  ConfigValues& c = Config();
  c.MAPIINTERFACE = 0;
  c.SMTPSERVER = "127.0.0.1";
  c.ABSENDEREMAIL = "buero@kalvento.test";
  c.BCCEMAIL = "archiv@kalvento.test";
  c.POSVARRAEMAIL = "sms@posvarra.test";
  c.POSVARRAUSER = "9964/muster";
  c.BRIEFDIENSTPARTNER = "9964/";
  c.SMSABSENDER = "Tischlerei";
  c.SMSABSENDEREMAIL = "sms@kalvento.test";
  c.SMSZIELEMAIL = "gateway@sms.test";
  c.SMSAPIID = "3141";
  c.SMSUSER = "kalvo";
  c.SMSPASSWORD = "geheim";
  c.EIGENERLAENDERCODE = 43;
}

}  // namespace kalvo::test
