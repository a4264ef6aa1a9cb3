#include "data/SqlCommand.h"

#include <string>

namespace kalvo {
namespace {

// The value as the log shows it, in apostrophes with its own doubled, appended in place: a save
// of many rows logs every value.
void AppendQuoted(std::string& out, std::string_view value) {
  out += '\'';
  for (size_t start = 0;;) {
    const size_t quote = value.find('\'', start);
    if (quote == std::string_view::npos) {
      out.append(value.substr(start));
      break;
    }
    out.append(value.substr(start, quote + 1 - start));
    out += '\'';
    start = quote + 1;
  }
  out += '\'';
}

}  // namespace

SqlCommand& SqlCommand::Sql(std::string_view text) {
  prepared_ += text;
  logged_ += text;
  return *this;
}

SqlCommand& SqlCommand::Text(std::string_view value) {
  prepared_ += '?';
  AppendQuoted(logged_, value);
  params_.push_back({std::string(value), SQL_VARCHAR, false});
  return *this;
}

SqlCommand& SqlCommand::Number(std::string_view value, int sqlType) {
  prepared_ += '?';
  logged_ += value;
  params_.push_back({std::string(value), static_cast<SQLSMALLINT>(sqlType), false});
  return *this;
}

SqlCommand& SqlCommand::Typed(std::string_view value, int sqlType) {
  prepared_ += '?';
  AppendQuoted(logged_, value);
  params_.push_back({std::string(value), static_cast<SQLSMALLINT>(sqlType), false});
  return *this;
}

SqlCommand& SqlCommand::Append(const SqlCommand& other) {
  prepared_ += other.prepared_;
  logged_ += other.logged_;
  params_.insert(params_.end(), other.params_.begin(), other.params_.end());
  return *this;
}

SqlCommand& SqlCommand::Reserve(size_t values, size_t textLength) {
  params_.reserve(values);
  prepared_.reserve(textLength);
  logged_.reserve(textLength);
  return *this;
}

}  // namespace kalvo
