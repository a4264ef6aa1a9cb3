#pragma once
// A mail in MIME form: multipart/mixed with one text part (plain or HTML) first and the
// attachments in base64 after it.
#include <memory>
#include <string>
#include <vector>

#include "messaging/MailMessage.h"

namespace kalvo {

class CMIMEContentAgent;

class CMIMEMessage : public CMailMessage {
 public:
  class CMIMETypeManager;
  struct CMIMEPart {
    int encoding = 0;
    int contentTypeCode = 0;
    std::string parameters;
    int isPath = 0;
    std::string content;  // the text, or the file path of an attachment
  };
  enum ContentTypeCodes { TEXT_PLAIN = 0, APPLICATION_OCTETSTREAM = 1 };

  CMIMEMessage();
  ~CMIMEMessage() override;

  // Trims blanks, tabs and line breaks at both ends; a text part goes first, others last.
  int AddPart(const std::string& content, int contentTypeCode, const std::string& parameters,
              int encoding, int isPath);
  const std::vector<CMIMEPart>& GetParts() const { return m_parts; }

  // Hands the agent to the program-wide type manager; a null agent is ignored.
  static void RegisterAgent(std::unique_ptr<CMIMEContentAgent> agent);

  void InsertBoundary(std::string& body) const;
  void InsertFinalBoundary(std::string& body) const;

  const std::string& GetBoundary() const { return m_boundary; }

  // The text part is declared as text/html instead of text/plain.
  void SetHtmlText(bool html) { m_htmlText = html; }
  bool GetHtmlText() const { return m_htmlText; }

 protected:
  void BuildHeader() override;
  void BuildBody() override;
  virtual void AppendParts(const std::vector<CMIMEPart>& parts, std::string& body);

  std::string m_preamble;
  std::string m_boundary;
  std::string m_contentType;
  std::vector<CMIMEPart> m_parts;
  bool m_htmlText = false;
};

}  // namespace kalvo
