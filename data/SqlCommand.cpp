/*
 * Composes a statement twice in parallel: once with a ? for each value, to be prepared, and once
 * with the values written in, for the log. The parameters are collected beside them, and their
 * order must match the order of the question marks, so each value method extends all three
 * together. The methods return the command itself, so calls can be chained.
 */
#include "data/SqlCommand.h"

#include <string>

namespace kalvo {
namespace {

// The value as the log shows it, in apostrophes with its own doubled, appended in place: a save
// of many rows logs every value.
void AppendQuoted(std::string& out, std::string_view value) {
  out += '\'';
  // Each pass copies up to and including an apostrophe and adds a second one. For it's, the first
  // pass appends it' and ', start becomes 3, and the second appends s, giving 'it''s'.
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
  m_prepared += text;
  m_logged += text;
  return *this;
}

SqlCommand& SqlCommand::Text(std::string_view value) {
  m_prepared += '?';
  AppendQuoted(m_logged, value);
  m_params.push_back({std::string(value), SQL_VARCHAR, false});
  return *this;
}

SqlCommand& SqlCommand::Number(std::string_view value, int sqlType) {
  m_prepared += '?';
  m_logged += value;
  m_params.push_back({std::string(value), static_cast<SQLSMALLINT>(sqlType), false});
  return *this;
}

SqlCommand& SqlCommand::Typed(std::string_view value, int sqlType) {
  m_prepared += '?';
  AppendQuoted(m_logged, value);
  m_params.push_back({std::string(value), static_cast<SQLSMALLINT>(sqlType), false});
  return *this;
}

SqlCommand& SqlCommand::Append(const SqlCommand& other) {
  // All three parts grow at the end, so the nth ? still meets the nth parameter.
  m_prepared += other.m_prepared;
  m_logged += other.m_logged;
  m_params.insert(m_params.end(), other.m_params.begin(), other.m_params.end());
  return *this;
}

SqlCommand& SqlCommand::Reserve(size_t values, size_t textLength) {
  m_params.reserve(values);
  m_prepared.reserve(textLength);
  m_logged.reserve(textLength);
  return *this;
}

}  // namespace kalvo
