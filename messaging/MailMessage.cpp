/*
 * Gathers the fields and recipients of one mail and turns them into header and body text.
 * BuildText runs virtual steps in a fixed order: clear the header, add its lines, close it with a
 * blank line, then copy the body. The getters return what the last BuildText made, so a field
 * changed later needs another call. Bcc recipients are stored for the envelope but never written
 * into the header.
 */
#include "messaging/MailMessage.h"

#include <cstdio>
#include <ctime>

#include "messaging/MimeHeaderText.h"
#include "platform/Clock.h"

namespace kalvo {

CMailMessage::CMailMessage() : m_mailerName("Kalvento Mail") {}

CMailMessage::~CMailMessage() = default;

int CMailMessage::AddRecipient(const std::string& address, const std::string& name, int list) {
  // The check guards the index into the three lists; the result is 1 either way.
  if (list < 0 || list > 2) return 1;
  m_recipients[list].push_back({address, name});
  return 1;
}

int CMailMessage::AddRecipientList(const std::string& text, int list) {
  size_t start = 0;
  for (;;) {
    size_t end = text.find(';', start);
    std::string entry = text.substr(start, end == std::string::npos ? std::string::npos
                                                                     : end - start);
    size_t open = entry.find('<');
    if (open != std::string::npos) {
      size_t close = entry.find('>');
      if (close == std::string::npos || close < open) return 0;
      AddRecipient(entry.substr(open + 1, close - open - 1), entry.substr(0, open), list);
    } else {
      AddRecipient(entry, {}, list);
    }
    if (end == std::string::npos) return 1;
    start = end + 1;
  }
}

int CMailMessage::GetRecipientCount(int list) const {
  if (list < 0 || list > 2) return 0;
  return static_cast<int>(m_recipients[list].size());
}

int CMailMessage::GetRecipient(std::string& address, std::string& name, int index,
                               int list) const {
  // On 0 both outputs keep their old values; callers count index up until that happens.
  if (index < 0 || index >= GetRecipientCount(list)) return 0;
  address = m_recipients[list][index].address;
  name = m_recipients[list][index].name;
  return 1;
}

void CMailMessage::BuildText() {
  BeginHeader();
  BuildHeader();
  EndHeader();
  BuildBody();
}

void CMailMessage::BeginHeader() { m_header.clear(); }

void CMailMessage::AddHeaderLine(const std::string& line) { m_header += line + "\r\n"; }

void CMailMessage::EndHeader() { m_header += "\r\n"; }

std::string CMailMessage::FormatRecipients(int list) const {
  std::string out;
  for (const CRecipient& r : m_recipients[list]) {
    if (!out.empty()) out += ",";
    out += EncodeHeaderPhrase(r.name) + "<" + HeaderSafe(r.address) + ">";
  }
  return out;
}

void CMailMessage::BuildHeader() {
  AddHeaderLine("From: " + HeaderSafe(m_from));
  AddHeaderLine("To: " + FormatRecipients(To));
  // Written even without recipients; the SMTP client removes the empty line by its exact text, so
  // both places must change together.
  AddHeaderLine("Cc: " + FormatRecipients(Cc));
  LocalDateTime now = Clock::Now();
  // Also sets m_dateTime, which stays 0 until the first build.
  AddHeaderLine("Date: " + FormatMailDate(now.Date(), now.Time(), &m_dateTime));
  AddHeaderLine("Subject: " + EncodeHeaderText(m_subject));
  AddHeaderLine("X-Mailer: " + HeaderSafe(m_mailerName));
}

void CMailMessage::BuildBody() {
  m_builtBody = m_body;
  // "Hi" becomes "Hi\r\n", and an empty body becomes a single line end.
  if (m_builtBody.size() < 2 || m_builtBody.compare(m_builtBody.size() - 2, 2, "\r\n") != 0)
    m_builtBody += "\r\n";
}

std::string FormatMailDate(int date, int time, int64_t* seconds) {
  static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::tm tm{};
  // Both numbers are packed decimals: 20261214 gives year 126, month 11 and day 14; 152000 gives
  // 15:20:00.
  tm.tm_year = date / 10000 - 1900;
  tm.tm_mon = date / 100 % 100 - 1;
  tm.tm_mday = date % 100;
  tm.tm_hour = time / 10000;
  tm.tm_min = time / 100 % 100;
  tm.tm_sec = time % 100;
  // -1 lets mktime find out whether summer time applies on that date.
  tm.tm_isdst = -1;
  std::time_t t = std::mktime(&tm);
  if (seconds) *seconds = static_cast<int64_t>(t);
  std::tm local{};
  localtime_r(&t, &local);
  long offset = local.tm_gmtoff / 60;
  // The sign is taken off first, or division and remainder would both carry a minus: -210 minutes
  // must print as "-0330".
  char sign = offset < 0 ? '-' : '+';
  if (offset < 0) offset = -offset;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s, %02d %s %04d %02d:%02d:%02d %c%02ld%02ld",
                kDays[local.tm_wday % 7], local.tm_mday, kMonths[local.tm_mon % 12],
                local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec, sign,
                offset / 60, offset % 60);
  return buf;
}

}  // namespace kalvo
