/*
 * Turns a MailParameters into a command line and starts the mail program that Load found. Send
 * does not need a Logon: it asks IsLoaded, checks the attachments, builds the arguments and
 * watches the start, while the session number matters only to Logon and Logoff. The outcome is
 * kept as a number for GetLastError and, from Send, also as a German sentence for FailureText.
 */
#include "messaging/MapiSender.h"

#include <sys/stat.h>

#include "core/DesktopHandOff.h"
#include "core/TextHelpers.h"
#include "platform/Process.h"

namespace kalvo {
namespace {

bool IsFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// An empty value is dropped together with its option, so a mail without a subject gets no
// --subject at all.
void AddEach(std::vector<std::string>& args, const char* option,
             const std::vector<std::string>& values) {
  for (const std::string& v : values) {
    if (v.empty()) continue;
    args.push_back(option);
    args.push_back(v);
  }
}

}  // namespace

MapiMailer::MapiMailer() { Load(); }

MapiMailer::~MapiMailer() { Close(); }

void MapiMailer::Load() {
  if (IsLoaded()) return;
  if (ProgramAvailable(kMailHandOverProgram)) m_library = kMailHandOverProgram;
}

int MapiMailer::Logon(const std::string&, const std::string&, void*) {
  // Ends an earlier session first, so that no session number is left over when this logon fails.
  Logoff();
  if (!IsLoaded()) {
    m_lastError = MAPI_E_LOGIN_FAILURE;
    return 0;
  }
  // The desktop's mail program keeps its own accounts; there is nothing to log on to.
  m_session = 1;
  m_lastError = SUCCESS_SUCCESS;
  return 1;
}

int MapiMailer::ResolveName(const std::string&, MapiRecipientDescriptor&) {
  m_lastError = MAPI_E_UNKNOWN_RECIPIENT;
  return 0;
}

std::vector<std::string> MapiMailer::BuildArguments(const MailParameters& p) {
  // Every value follows its option, so no address, subject or path is taken as an option.
  std::vector<std::string> args = {"--utf8"};
  AddEach(args, "--to", p.recipients);
  AddEach(args, "--cc", p.secondRecipients);
  AddEach(args, "--bcc", p.thirdRecipients);
  AddEach(args, "--subject", {ReplaceAll(p.firstText, "\r\n", "\n")});
  AddEach(args, "--body", {ReplaceAll(p.secondText, "\r\n", "\n")});
  AddEach(args, "--attach", p.attachmentPaths);
  return args;
}

int MapiMailer::Send(MailParameters& parameters) {
  m_failure.clear();
  if (!IsLoaded()) {
    m_lastError = MAPI_E_FAILURE;
    m_failure = std::string("Das Programm '") + kMailHandOverProgram + "' ist nicht installiert.";
    return 0;
  }
  for (auto* list : {&parameters.recipients, &parameters.secondRecipients,
                     &parameters.thirdRecipients}) {
    // entry refers into the caller's own lists, so a name that resolved would also change the
    // caller's parameters.
    for (std::string& entry : *list) {
      MapiRecipientDescriptor resolved;
      if (ResolveName(entry, resolved)) entry = resolved.name;
    }
  }
  // The files are checked before the program starts, so one missing path stops the mail with
  // nothing handed over. A directory fails the test too; empty paths are passed over here as in
  // AddEach.
  for (const std::string& path : parameters.attachmentPaths) {
    if (!path.empty() && !IsFile(path)) {
      m_lastError = MAPI_E_ATTACHMENT_NOT_FOUND;
      m_failure = "Der Anhang '" + path + "' ist nicht vorhanden.";
      return 0;
    }
  }
  // The composer stays open as long as the user likes: only its start is watched, for a while.
  const std::string failure = HandOffFailure(
      StartProcessWatched(m_library, BuildArguments(parameters), kMailHandOverWatchMs));
  if (failure.empty()) {
    m_lastError = SUCCESS_SUCCESS;
    return 1;
  }
  m_lastError = MAPI_E_FAILURE;
  m_failure = "Das Programm '" + m_library + "' " + failure + ".";
  return 0;
}

int MapiMailer::Logoff() {
  // Without a session the last error stays as it was; ending one overwrites it with success.
  if (!m_session) return 0;
  m_session = 0;
  m_lastError = SUCCESS_SUCCESS;
  return 1;
}

void MapiMailer::Unload() { m_library.clear(); }

void MapiMailer::Close() {
  Logoff();
  Unload();
}

}  // namespace kalvo
