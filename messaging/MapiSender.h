#pragma once
// Hands a mail to the desktop's mail program: our stand-in for the system mail interface is
// xdg-email. The mail program does the addressing and delivery; its composer always opens, so
// MAPIDIALOG 0 cannot hand a mail over unseen.
#include <string>
#include <vector>

#include "core/MailParameters.h"

namespace kalvo {

// Results as the system mail interface numbers them.
constexpr int SUCCESS_SUCCESS = 0;
constexpr int MAPI_E_FAILURE = 2;
constexpr int MAPI_E_LOGIN_FAILURE = 3;
constexpr int MAPI_E_ATTACHMENT_NOT_FOUND = 11;
constexpr int MAPI_E_UNKNOWN_RECIPIENT = 14;

constexpr const char* kMailHandOverProgram = "xdg-email";
// How long xdg-email is watched for an error; a composer still open then counts as handed over.
constexpr int kMailHandOverWatchMs = 2000;

struct MapiRecipientDescriptor {
  std::string name;
  std::string address;
};

// MailParameters as read here: recipients To, secondRecipients Cc, thirdRecipients Bcc,
// firstText the subject, secondText the body, attachmentPaths the files (attachmentNames are
// not passed on: the mail program names a file by its path).
class MapiMailer {
 public:
  MapiMailer();
  ~MapiMailer();
  MapiMailer(const MapiMailer&) = delete;
  MapiMailer& operator=(const MapiMailer&) = delete;

  // "Enabled" when xdg-email can be found on PATH.
  void Load();
  bool IsLoaded() const { return !m_library.empty(); }
  int Logon(const std::string& profile, const std::string& password, void* parent = nullptr);
  // There is no address book behind xdg-email: nothing resolves, the entry is passed as given.
  int ResolveName(const std::string& name, MapiRecipientDescriptor& resolved);
  [[nodiscard]] int Send(MailParameters& parameters);
  int Logoff();
  void Unload();
  void Close();
  int GetLastError() const { return m_lastError; }
  // Why the last Send did not reach the mail program, as the user is told; empty after success.
  const std::string& FailureText() const { return m_failure; }

  // The argument list Send hands to xdg-email. Lines end in LF: xdg-email writes each as CR LF.
  static std::vector<std::string> BuildArguments(const MailParameters& parameters);

 private:
  int m_session = 0;
  int m_lastError = 0;
  std::string m_library;  // the program found, empty when not enabled
  std::string m_failure;
};

}  // namespace kalvo
