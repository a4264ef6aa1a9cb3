#pragma once
// One outgoing mail: sender, recipients, subject and text, and the header lines built from them.
#include <cstdint>
#include <string>
#include <vector>

namespace kalvo {

// Characters per text line of the program's own mails.
constexpr int kMailLineLength = 76;

// How the text of one mail is written: its lines broken after lineLength characters, declared as
// HTML or as plain text.
struct MailTextForm {
  int lineLength = kMailLineLength;
  bool html = false;
};

class CMailMessage {
 public:
  struct CRecipient {
    std::string address;
    std::string name;
  };
  enum RecipientList { To = 0, Cc = 1, Bcc = 2 };

  CMailMessage();
  virtual ~CMailMessage();

  int AddRecipient(const std::string& address, const std::string& name = {}, int list = To);
  // Entries split at ";": "name <address>" or a bare address. 0 when an entry has "<" without a
  // following ">" (the entries before it stay added).
  int AddRecipientList(const std::string& text, int list = To);
  int GetRecipientCount(int list) const;
  int GetRecipient(std::string& address, std::string& name, int index, int list = To) const;

  void SetLineLength(int n) { m_lineLength = n; }
  int GetLineLength() const { return m_lineLength; }

  // Header, then body; each call builds both afresh from the fields below.
  void BuildText();
  const std::string& GetHeader() const { return m_header; }
  const std::string& GetBuiltBody() const { return m_builtBody; }
  int64_t GetDateTime() const { return m_dateTime; }

  std::string m_from;
  std::string m_subject;
  std::string m_mailerName;
  std::string m_body;  // the text the sender gives

 protected:
  virtual void BuildHeader();
  virtual void BuildBody();
  virtual void EndHeader();
  virtual void BeginHeader();
  virtual void AddHeaderLine(const std::string& line);

  std::string m_header;
  int64_t m_dateTime = 0;
  std::string m_builtBody;  // what goes after the header
  int m_lineLength = kMailLineLength;

 private:
  std::string FormatRecipients(int list) const;
  std::vector<CRecipient> m_recipients[3];
};

// The Date header value in the standard form: "Mon, 14 Dec 2026 15:20:00 +0100"; sets seconds to
// the time value of the local date and time given.
std::string FormatMailDate(int date, int time, int64_t* seconds = nullptr);

}  // namespace kalvo
