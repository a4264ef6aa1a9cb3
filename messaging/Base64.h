#pragma once
// The transfer codes of the program's own mails: base64 for attachments.
#include <cstddef>
#include <string>
#include <string_view>

namespace kalvo {

class CMIMECode {
 public:
  virtual ~CMIMECode() = default;
  // Bytes written into out (which must hold at least the decoded length).
  virtual size_t Decode(std::string_view text, unsigned char* out) const = 0;
  virtual std::string Encode(const unsigned char* bytes, size_t count) const = 0;
};

class CBase64 : public CMIMECode {
 public:
  // Stops at the first character outside the alphabet (line breaks included); "=" is skipped.
  size_t Decode(std::string_view text, unsigned char* out) const override;
  std::string Encode(const unsigned char* bytes, size_t count) const override;
  std::string Encode(std::string_view bytes) const {
    return Encode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  }
};

}  // namespace kalvo
