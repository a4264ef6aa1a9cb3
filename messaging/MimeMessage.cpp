/*
 * Assembles a multipart mail from a list of parts. AddPart collects them, BuildBody adds the
 * message text and writes preamble, parts and final boundary, and for each part the program-wide
 * type manager supplies the agent that writes header and content. BuildHeader announces the same
 * m_boundary that separates the parts, so the two must not drift apart.
 */
#include "messaging/MimeMessage.h"

#include "messaging/MimeContentAgents.h"
#include "messaging/MimeTypeManager.h"

namespace kalvo {
namespace {

std::string TrimPartContent(const std::string& s) {
  constexpr const char* kWhite = " \t\r\n";
  size_t first = s.find_first_not_of(kWhite);
  if (first == std::string::npos) return {};
  size_t last = s.find_last_not_of(kWhite);
  return s.substr(first, last - first + 1);
}

bool EndsWithLineEnd(const std::string& s) {
  return s.size() >= 2 && s.compare(s.size() - 2, 2, "\r\n") == 0;
}

// Text goes to the very front, so of two text parts the one inserted last comes first; attachments
// keep their order.
void InsertPart(std::vector<CMIMEMessage::CMIMEPart>& parts, CMIMEMessage::CMIMEPart part) {
  if (part.contentTypeCode == CMIMEMessage::TEXT_PLAIN)
    parts.insert(parts.begin(), std::move(part));
  else
    parts.push_back(std::move(part));
}

}  // namespace

CMIMEMessage::CMIMEMessage()
    : m_preamble("This is a multi-part message in MIME format."),
      m_boundary("KALVENTO_MAIL_PaRt_BoUnDaRy_04162003"),
      m_contentType("multipart/mixed") {
  // The agents must be registered before a body is built, since AppendParts skips a part whose
  // type has none.
  MimeTypeManager().RegisterStandardAgentsOnce();
}

CMIMEMessage::~CMIMEMessage() = default;

int CMIMEMessage::AddPart(const std::string& content, int contentTypeCode,
                          const std::string& parameters, int encoding, int isPath) {
  // The trimming applies to attachment paths as well as to texts.
  InsertPart(m_parts, {encoding, contentTypeCode, parameters, isPath, TrimPartContent(content)});
  return 1;
}

void CMIMEMessage::RegisterAgent(std::unique_ptr<CMIMEContentAgent> agent) {
  MimeTypeManager().Register(std::move(agent));
}

void CMIMEMessage::InsertBoundary(std::string& body) const {
  // A boundary counts only at the start of a line, so a line end is added where the content has
  // none.
  if (!EndsWithLineEnd(body)) body += "\r\n";
  body += "--" + m_boundary + "\r\n";
}

void CMIMEMessage::InsertFinalBoundary(std::string& body) const {
  if (!EndsWithLineEnd(body)) body += "\r\n";
  body += "--" + m_boundary + "--\r\n";
}

void CMIMEMessage::BuildHeader() {
  CMailMessage::BuildHeader();
  AddHeaderLine("MIME-Version: 1.0");
  // The boundary stands without quotes, which works as long as it has only token characters such
  // as letters, digits and "_".
  AddHeaderLine("Content-Type: " + m_contentType + "; boundary=" + m_boundary);
}

void CMIMEMessage::BuildBody() {
  // The text becomes a part of a copy of the list, so the message can be built again.
  std::vector<CMIMEPart> parts = m_parts;
  if (!m_body.empty()) InsertPart(parts, {0, TEXT_PLAIN, {}, 0, TrimPartContent(m_body)});
  std::string body = m_preamble + "\r\n\r\n";
  AppendParts(parts, body);
  InsertFinalBoundary(body);
  if (!EndsWithLineEnd(body)) body += "\r\n";
  m_builtBody = std::move(body);
}

void CMIMEMessage::AppendParts(const std::vector<CMIMEPart>& parts, std::string& body) {
  // The agents serve every message: this one's text form goes with each part.
  const MailTextForm form{m_lineLength, m_htmlText};
  for (const CMIMEPart& part : parts) {
    CMIMEContentAgent* agent = MimeTypeManager().FindAgent(part.contentTypeCode);
    // Tested before the boundary is written, so a part of unknown type leaves no trace in the
    // body.
    if (!agent) continue;
    InsertBoundary(body);
    agent->AppendPart(part.content, part.parameters, part.encoding, part.isPath, form, body);
  }
}

}  // namespace kalvo
