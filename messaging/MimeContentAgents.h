#pragma once
// The agents that write one part of a MIME mail each: the text and the file attachment.
#include <string>

#include "messaging/MailMessage.h"

namespace kalvo {

class CMIMEContentAgent {
 public:
  explicit CMIMEContentAgent(int contentTypeCode) : m_contentTypeCode(contentTypeCode) {}
  virtual ~CMIMEContentAgent() = default;
  // Appends the part header and the encoded content, a text in the message's form; 0 when
  // nothing was appended.
  [[nodiscard]] virtual int AppendPart(const std::string& content, const std::string& parameters,
                                       int encoding, int isPath, const MailTextForm& form,
                                       std::string& body) = 0;
  virtual std::string GetContentType() const = 0;
  // The header lines of the part, the blank line that ends them included.
  virtual std::string BuildPartHeader(const std::string& content, const std::string& parameters,
                                      int encoding, int isPath, const MailTextForm& form) = 0;
  bool HandlesType(int code) const { return code == m_contentTypeCode; }

 protected:
  int m_contentTypeCode;
};

// The text: wrapped at the form's line length; text/html when the form says so.
class CTextPlain : public CMIMEContentAgent {
 public:
  explicit CTextPlain(int contentTypeCode) : CMIMEContentAgent(contentTypeCode) {}
  [[nodiscard]] int AppendPart(const std::string& content, const std::string& parameters,
                               int encoding, int isPath, const MailTextForm& form,
                               std::string& body) override;
  std::string GetContentType() const override;
  std::string BuildPartHeader(const std::string& content, const std::string& parameters,
                              int encoding, int isPath, const MailTextForm& form) override;
};

class CAppOctetStream : public CMIMEContentAgent {
 public:
  explicit CAppOctetStream(int contentTypeCode) : CMIMEContentAgent(contentTypeCode) {}
  [[nodiscard]] int AppendPart(const std::string& path, const std::string& parameters, int encoding,
                               int isPath, const MailTextForm& form, std::string& body) override;
  std::string GetContentType() const override;
  // "application/pdf" for a file ending in ".pdf", else the agent's type.
  std::string ContentTypeOf(const std::string& fileName) const;
  std::string BuildPartHeader(const std::string& path, const std::string& parameters,
                              int encoding, int isPath, const MailTextForm& form) override;
  // Lines of base64, 54 bytes (72 characters) each; false when the file cannot be opened.
  virtual bool EncodeFile(const std::string& path, std::string& body);
};

// Breaks lines longer than lineLength at their last blank, counting characters (a UTF-8
// sequence counts once, as its Windows-1252 byte on the wire); words are never split.
std::string WrapMailText(std::string text, int lineLength);

}  // namespace kalvo
