#include "data/SqlCommand.h"

#include "core/TextHelpers.h"

namespace kalvo {

SqlCommand& SqlCommand::Sql(std::string_view text) {
  prepared_ += text;
  logged_ += text;
  return *this;
}

SqlCommand& SqlCommand::Text(std::string_view value) {
  prepared_ += "?";
  logged_ += SqlQuoted(value);
  params_.push_back({std::string(value), SQL_VARCHAR, false});
  return *this;
}

SqlCommand& SqlCommand::Number(std::string_view value, int sqlType) {
  prepared_ += "?";
  logged_ += value;
  params_.push_back({std::string(value), static_cast<SQLSMALLINT>(sqlType), false});
  return *this;
}

SqlCommand& SqlCommand::Typed(std::string_view value, int sqlType) {
  prepared_ += "?";
  logged_ += SqlQuoted(value);
  params_.push_back({std::string(value), static_cast<SQLSMALLINT>(sqlType), false});
  return *this;
}

SqlCommand& SqlCommand::Append(const SqlCommand& other) {
  prepared_ += other.prepared_;
  logged_ += other.logged_;
  params_.insert(params_.end(), other.params_.begin(), other.params_.end());
  return *this;
}

}  // namespace kalvo
