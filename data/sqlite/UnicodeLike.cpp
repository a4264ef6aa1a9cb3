// A loadable SQLite extension that makes LIKE ignore letter case for every letter, not only
// A to Z: "öz" finds "Öztürk" as it does on PostgreSQL with ILIKE. The ODBC driver loads it into
// every database-file connection the program opens (DataConnection). Letters are compared by
// Unicode simple case folding; "%" and "_" and an ESCAPE character keep their meaning.
#include <sqlite3ext.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <string>

SQLITE_EXTENSION_INIT1

namespace {

std::u32string Folded(const unsigned char* text, int length) {
  std::u32string out;
  out.reserve(size_t(length));
  int i = 0;
  while (i < length) {
    UChar32 c;
    U8_NEXT(text, i, length, c);
    // Broken bytes match nothing but themselves.
    out.push_back(c < 0 ? char32_t(0xFFFD) : char32_t(u_foldCase(c, U_FOLD_CASE_DEFAULT)));
  }
  return out;
}

// Matching with one remembered "%": on a mismatch the last "%" takes one more character.
bool LikeMatch(const std::u32string& pattern, const std::u32string& text, char32_t escape,
               bool hasEscape) {
  size_t p = 0, t = 0;
  size_t starPattern = std::u32string::npos, starText = 0;
  while (t < text.size()) {
    if (p < pattern.size()) {
      char32_t c = pattern[p];
      if (c == U'%' && !(hasEscape && c == escape)) {
        while (p < pattern.size() && pattern[p] == U'%') ++p;
        starPattern = p;
        starText = t;
        continue;
      }
      size_t step = 1;
      bool literal = false;
      if (hasEscape && c == escape) {
        if (p + 1 >= pattern.size()) return false;
        c = pattern[p + 1];
        step = 2;
        literal = true;
      }
      if ((!literal && c == U'_') || c == text[t]) {
        p += step;
        ++t;
        continue;
      }
    }
    if (starPattern == std::u32string::npos) return false;
    p = starPattern;
    t = ++starText;
  }
  while (p < pattern.size() && pattern[p] == U'%' && !(hasEscape && escape == U'%')) ++p;
  return p == pattern.size();
}

// like(pattern, text) and like(pattern, text, escape), as "text LIKE pattern [ESCAPE escape]".
void Like(sqlite3_context* context, int argc, sqlite3_value** argv) {
  for (int i = 0; i < argc; ++i)
    if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return;  // NULL, as the built-in LIKE
  const auto* pattern = sqlite3_value_text(argv[0]);
  const int patternLength = sqlite3_value_bytes(argv[0]);
  const auto* text = sqlite3_value_text(argv[1]);
  const int textLength = sqlite3_value_bytes(argv[1]);
  char32_t escape = 0;
  bool hasEscape = false;
  if (argc == 3) {
    const std::u32string e = Folded(sqlite3_value_text(argv[2]), sqlite3_value_bytes(argv[2]));
    if (e.size() != 1) {
      sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
      return;
    }
    escape = e[0];
    hasEscape = true;
  }
  if (!pattern || !text) return;
  sqlite3_result_int(context, LikeMatch(Folded(pattern, patternLength), Folded(text, textLength),
                                        escape, hasEscape)
                                  ? 1
                                  : 0);
}

}  // namespace

extern "C" int sqlite3_extension_init(sqlite3* db, char** /*error*/,
                                      const sqlite3_api_routines* api) {
  SQLITE_EXTENSION_INIT2(api);
  const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
  int rc = sqlite3_create_function(db, "like", 2, flags, nullptr, Like, nullptr, nullptr);
  if (rc == SQLITE_OK)
    rc = sqlite3_create_function(db, "like", 3, flags, nullptr, Like, nullptr, nullptr);
  return rc;
}
