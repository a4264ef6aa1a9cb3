/*
 * Reads a raw mail into subject, sender, one text and a list of attachments. ReadReceivedMail
 * reduces line ends to LF, SplitEntity parts headers from body, and ReadEntity and ReadMultipart
 * then call each other down the tree of parts. They share one Collected, which gathers the
 * attachments and remembers which kind of text was already taken. Transfer encodings are undone
 * first and charsets converted after that, so the helpers in between handle plain bytes.
 */
#include "messaging/MimeReader.h"

#include <QStringDecoder>
#include <cctype>
#include <cstdlib>
#include <map>
#include <utility>

#include "core/TextHelpers.h"
#include "messaging/Base64.h"
#include "platform/Cp1252.h"

namespace kalvo {
namespace {

// Nested multiparts deeper than this are not read (a mail built to exhaust the reader).
constexpr int kMaxDepth = 8;

using Headers = std::vector<std::pair<std::string, std::string>>;

// Header names are stored in lower case and in mail order, repeated ones included; the body starts
// after the first empty line.
struct Entity {
  Headers headers;
  std::string body;
};

std::string Lower(std::string text) {
  // The cast matters: tolower is undefined for a negative char, which bytes from 0x80 up can be.
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Bytes of a named charset as UTF-8. The Windows-1252 family (Latin-1 is mostly meant so) keeps
// every byte; other charsets go by their name; a charset nobody knows is read as Windows-1252.
std::string ToUtf8(const std::string& bytes, const std::string& charset) {
  const std::string cs = Lower(Trim(charset));
  // Text without a charset counts as UTF-8 if its bytes are valid UTF-8. Text that claims UTF-8
  // but is not valid falls through to Windows-1252.
  if ((cs == "utf-8" || cs == "utf8" || cs.empty()) && IsValidUtf8(bytes)) return bytes;
  if (cs.empty() || cs == "utf-8" || cs == "utf8" || cs == "us-ascii" || cs == "iso-8859-1" ||
      cs == "latin1" || cs == "windows-1252" || cs == "cp1252")
    return Cp1252ToUtf8(bytes);
  QStringDecoder decoder(cs.c_str());
  if (!decoder.isValid()) return Cp1252ToUtf8(bytes);
  // The decoding happens when the result becomes a QString, so hasError can be asked only after
  // this line.
  const QString text = decoder(QByteArray::fromStdString(bytes));
  return decoder.hasError() ? Cp1252ToUtf8(bytes) : text.toStdString();
}

// Gives -1 for anything but a hex digit; the decoders test for that before they use the value.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string DecodeBase64(const std::string& text) {
  std::string clean;
  // Line breaks, blanks and the "=" padding are dropped before decoding.
  for (char c : text)
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/') clean += c;
  // Four characters carry three bytes, and three more are spare: 8 characters get a buffer of 9.
  // It is then cut to the count that Decode reports.
  std::string out(clean.size() * 3 / 4 + 3, '\0');
  const size_t n = CBase64().Decode(clean, reinterpret_cast<unsigned char*>(out.data()));
  out.resize(n);
  return out;
}

// Quoted-printable; underscore stands for a blank in header words.
std::string DecodeQuoted(const std::string& text, bool header) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (header && c == '_') {
      out += ' ';
    } else if (c == '=' && i + 1 < text.size() && text[i + 1] == '\n') {
      ++i;  // soft line break
    } else if (c == '=' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
               HexValue(text[i + 2]) >= 0) {
      out += char(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      // An "=" without two hex digits after it is kept as it stands, so damaged text loses nothing
      // here.
      out += c;
    }
  }
  return out;
}

std::string PercentDecode(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
        HexValue(text[i + 2]) >= 0) {
      out += char(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Line breaks and tabs become blanks one for one, so a fold inside the text can leave several
// blanks in a row.
std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\r' || c == '\n' || c == '\t') c = ' ';
  return Trim(text);
}

Entity SplitEntity(const std::string& raw) {
  Entity e;
  size_t pos = 0;
  while (pos < raw.size()) {
    size_t end = raw.find('\n', pos);
    if (end == std::string::npos) end = raw.size();
    const std::string line = raw.substr(pos, end - pos);
    pos = end + 1;
    if (line.empty()) break;
    // A line that starts with a blank or tab continues the header before it and keeps that blank,
    // which separates the joined words.
    if ((line[0] == ' ' || line[0] == '\t') && !e.headers.empty()) {
      e.headers.back().second += line;
      continue;
    }
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    e.headers.emplace_back(Lower(Trim(line.substr(0, colon))), Trim(line.substr(colon + 1)));
  }
  // pos can lie one past the end when the last line has no LF, and substr would throw there.
  e.body = pos < raw.size() ? raw.substr(pos) : std::string();
  return e;
}

// The first header of that name wins; name must be given in lower case, as SplitEntity stores it.
std::string Header(const Entity& e, const std::string& name) {
  for (const auto& [n, v] : e.headers)
    if (n == name) return v;
  return {};
}

// "type/subtype; a=b; c="d"": the lower-cased first word and the parameters, RFC 2231 forms
// (name*, name*0, name*1*, ...) joined and decoded.
struct HeaderValue {
  std::string value;
  std::map<std::string, std::string> parameters;
};

HeaderValue ParseHeaderValue(const std::string& text) {
  HeaderValue h;
  std::vector<std::string> pieces;
  std::string current;
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Inside quotes a backslash protects the next character and a semicolon does not separate, so
    // name="a;b.pdf" stays one piece and yields a;b.pdf.
    if (quoted && c == '\\' && i + 1 < text.size()) {
      current += text[++i];
    } else if (c == '"') {
      quoted = !quoted;
    } else if (c == ';' && !quoted) {
      pieces.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  // Pushed even when empty, so pieces[0] exists for an empty header too.
  pieces.push_back(current);
  h.value = Lower(Trim(pieces[0]));
  // Pieces of split parameters by name and number. The inner map sorts by number, so they join
  // correctly in whatever order the mail lists them.
  std::map<std::string, std::map<int, std::pair<std::string, bool>>> continued;
  for (size_t i = 1; i < pieces.size(); ++i) {
    const size_t eq = pieces[i].find('=');
    if (eq == std::string::npos) continue;
    std::string name = Lower(Trim(pieces[i].substr(0, eq)));
    const std::string value = Trim(pieces[i].substr(eq + 1));
    const size_t star = name.find('*');
    if (star == std::string::npos) {
      h.parameters[name] = value;
      continue;
    }
    const std::string base = name.substr(0, star);
    const std::string rest = name.substr(star + 1);
    // A trailing star marks a percent-encoded piece: "name*1*" gives base "name", number 1,
    // encoded, while "name*0" is number 0 and literal. A bare "name*" counts as number 0, encoded.
    const bool encoded = rest.empty() || rest.back() == '*';
    const int index = rest.empty() || rest == "*" ? 0 : std::atoi(rest.c_str());
    continued[base][index] = {value, encoded};
  }
  for (const auto& [base, parts] : continued) {
    std::string joined, charset;
    for (const auto& [index, part] : parts) {
      std::string value = part.first;
      // Charset and language are looked for only in piece 0; later pieces carry nothing but value.
      if (part.second && index == 0) {
        // charset'language'value
        const size_t a = value.find('\'');
        const size_t b = a == std::string::npos ? a : value.find('\'', a + 1);
        if (b != std::string::npos) {
          charset = value.substr(0, a);
          value = value.substr(b + 1);
        }
      }
      joined += part.second ? PercentDecode(value) : value;
    }
    // Converted only after joining, since a character's bytes may be spread over two pieces. This
    // also replaces a plain parameter of the same name, so filename* wins over filename.
    h.parameters[base] = ToUtf8(joined, charset.empty() ? "utf-8" : charset);
  }
  return h;
}

// Passed by reference through the whole recursion; the two flags let ReadEntity choose between
// several texts.
struct Collected {
  ReceivedMail mail;
  bool havePlain = false;
  bool haveHtml = false;
};

std::string DecodeBody(const Entity& e) {
  const std::string encoding = Lower(Trim(Header(e, "content-transfer-encoding")));
  if (encoding == "base64") return DecodeBase64(e.body);
  if (encoding == "quoted-printable") return DecodeQuoted(e.body, false);
  // Other encodings, such as 7bit and 8bit, and a missing header leave the body as it is.
  return e.body;
}

void ReadEntity(const Entity& e, int depth, Collected& out);

void ReadMultipart(const Entity& e, const std::string& boundary, int depth, Collected& out) {
  // The top level is depth 0, so eight nested levels are read. An empty boundary would make every
  // "--" line a delimiter.
  if (boundary.empty() || depth >= kMaxDepth) return;
  const std::string delimiter = "--" + boundary;
  std::string part;
  bool inside = false;
  size_t pos = 0;
  const std::string& body = e.body;
  while (pos <= body.size()) {
    size_t end = body.find('\n', pos);
    if (end == std::string::npos) end = body.size();
    const std::string line = body.substr(pos, end - pos);
    pos = end + 1;
    const std::string trimmed = Trim(line);
    // Compared after trimming, so blanks behind a delimiter do no harm.
    if (trimmed == delimiter || trimmed == delimiter + "--") {
      if (inside) {
        // The line end before a delimiter belongs to the delimiter, so exactly one LF is taken off
        // the part.
        if (!part.empty() && part.back() == '\n') part.pop_back();
        ReadEntity(SplitEntity(part), depth + 1, out);
      }
      // The closing delimiter ends the reading, and what follows it is ignored. Lines before the
      // first delimiter are skipped as well, because inside is still false.
      if (trimmed != delimiter) return;
      inside = true;
      part.clear();
      continue;
    }
    if (inside) part += line + "\n";
  }
}

void ReadEntity(const Entity& e, int depth, Collected& out) {
  const HeaderValue type = ParseHeaderValue(Header(e, "content-type"));
  // MIME treats a part without a Content-Type as plain text.
  const std::string mediaType = type.value.empty() ? "text/plain" : type.value;
  if (StartsWith(mediaType, "multipart/")) {
    auto boundary = type.parameters.find("boundary");
    if (boundary != type.parameters.end()) ReadMultipart(e, boundary->second, depth, out);
    return;
  }
  const HeaderValue disposition = ParseHeaderValue(Header(e, "content-disposition"));
  std::string name;
  // The filename of Content-Disposition goes before the name of Content-Type.
  if (auto f = disposition.parameters.find("filename"); f != disposition.parameters.end())
    name = f->second;
  else if (auto n = type.parameters.find("name"); n != type.parameters.end())
    name = n->second;
  // Some mails put encoded words into the file name, where the parameter rules do not decode them.
  if (name.find("=?") != std::string::npos) name = DecodeHeaderText(name);

  // A name alone is enough, so a text part with a file name becomes an attachment and not the
  // mail's text.
  const bool attachment = disposition.value == "attachment" || !name.empty();
  if (attachment) {
    out.mail.attachments.push_back({name, DecodeBody(e)});
    return;
  }
  const auto charset = type.parameters.find("charset");
  const std::string cs = charset == type.parameters.end() ? std::string() : charset->second;
  // The first plain text wins, even over an HTML text taken earlier; HTML is used only while no
  // text has been found. In a mail that offers both, the order of the two therefore makes no
  // difference.
  if (mediaType == "text/plain" && !out.havePlain) {
    out.mail.text = ToUtf8(DecodeBody(e), cs);
    out.mail.textIsHtml = false;
    out.havePlain = true;
  } else if (mediaType == "text/html" && !out.havePlain && !out.haveHtml) {
    out.mail.text = ToUtf8(DecodeBody(e), cs);
    out.mail.textIsHtml = true;
    out.haveHtml = true;
  }
}

}  // namespace

std::string DecodeHeaderText(const std::string& value) {
  std::string out;
  bool lastWasWord = false;
  size_t pos = 0;
  // Headers may hold raw bytes outside encoded words; those that are not valid UTF-8 are read as
  // Windows-1252.
  auto plain = [&](const std::string& text) {
    if (text.empty()) return;
    out += IsValidUtf8(text) ? text : Cp1252ToUtf8(text);
  };
  while (pos < value.size()) {
    const size_t start = value.find("=?", pos);
    // Each search passes a failure on to the next one, so the single test of close covers an
    // incomplete word at any stage.
    size_t q1 = start == std::string::npos ? start : value.find('?', start + 2);
    size_t q2 = q1 == std::string::npos ? q1 : value.find('?', q1 + 1);
    // Starts behind q2: in "=?utf-8?Q?=C3=BC?=" the "?" at q2 and the "=" after it would otherwise
    // pass for the end of the word.
    size_t close = q2 == std::string::npos ? q2 : value.find("?=", q2 + 1);
    if (close == std::string::npos) {
      // No complete encoded word is left, so the rest is taken as ordinary text, a broken word
      // included.
      plain(value.substr(pos));
      return out;
    }
    const std::string between = value.substr(pos, start - pos);
    // White space between two encoded words is not part of the text.
    if (!(lastWasWord && Trim(between).empty())) plain(between);
    const std::string charset = value.substr(start + 2, q1 - start - 2);
    const std::string encoding = Lower(value.substr(q1 + 1, q2 - q1 - 1));
    const std::string text = value.substr(q2 + 1, close - q2 - 1);
    const std::string bytes = encoding == "b" ? DecodeBase64(text) : DecodeQuoted(text, true);
    // charset*language (RFC 2231) keeps only the charset.
    out += ToUtf8(bytes, charset.substr(0, charset.find('*')));
    lastWasWord = true;
    pos = close + 2;
  }
  return out;
}

ReceivedMail ReadReceivedMail(const std::string& raw) {
  // Must come first: SplitEntity, ReadMultipart and the soft line breaks look for LF only, and a
  // CR left on a line would keep an empty line from ending the headers.
  const Entity top = SplitEntity(ReplaceAll(raw, "\r\n", "\n"));
  Collected collected;
  ReadEntity(top, 0, collected);
  ReceivedMail& mail = collected.mail;
  // OneLine runs after the decoding, because an encoded word can itself contain a line break.
  mail.subject = OneLine(DecodeHeaderText(Header(top, "subject")));
  mail.from = OneLine(DecodeHeaderText(Header(top, "from")));
  mail.text = ReplaceAll(mail.text, "\n", "\r\n");
  return mail;
}

}  // namespace kalvo
