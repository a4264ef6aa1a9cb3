#pragma once
// The printf-style texts of the page engine, formatted into a buffer of fixed size; a text
// cut at the end keeps whole UTF-8 characters.
#include <cstdarg>
#include <cstddef>
#include <string>

namespace kalvo {

std::string FormatPageText(size_t capacity, const char* format, va_list args);

}  // namespace kalvo

// Formats the variadic arguments after `format` into the std::string `var`.
#define KALVO_FORMAT_TEXT(var, capacity, format)                  \
  std::string var;                                                \
  do {                                                            \
    va_list kalvo_args_;                                          \
    va_start(kalvo_args_, format);                                \
    var = ::kalvo::FormatPageText(capacity, format, kalvo_args_); \
    va_end(kalvo_args_);                                          \
  } while (0)
