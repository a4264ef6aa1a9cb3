/*
 * Turns printer options into a small text block and back, and converts between them and Qt's page
 * types. One table of fields drives both directions: each entry holds a key, a getter that writes
 * the value and a setter that checks it. Reading starts from default options, so a key absent from
 * the block keeps its default. Paper is held both as a key and as a size in millimetres, and the
 * key wins when Qt knows it.
 */
#include "printing/PrinterOptions.h"

#include <QPageSize>
#include <QSizeF>
#include <charconv>
#include <vector>

#include "platform/Decimal.h"

namespace kalvo {
namespace {

// Compared with the whole first line, so any change to this text makes blocks already stored
// unreadable.
constexpr std::string_view kMarker = "KalventoDrucker 1";

// The whole text must be the number: "12x", " 1", "+1" and an empty text are refused, as is a
// number too large for int.
std::optional<int> IntIn(std::string_view text, int low, int high) {
  int v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || v < low || v > high)
    return std::nullopt;
  return v;
}

std::optional<double> MmIn(std::string_view text) {
  std::optional<double> v = ParseDecimal(text);
  if (!v || *v < 10.0 || *v > 5000.0) return std::nullopt;
  return v;
}

// One field per key; a setter refuses a value it cannot use.
struct Field {
  const char* key;
  std::string (*get)(const PrinterOptions&);
  bool (*set)(PrinterOptions&, std::string_view);
};

// The member and its range are template arguments, so the lambdas capture nothing and convert to
// the plain function pointers in Field. A refused value leaves the member as it was.
template <int PrinterOptions::*M, int Low, int High>
Field IntField(const char* key) {
  return {key, [](const PrinterOptions& o) { return std::to_string(o.*M); },
          [](PrinterOptions& o, std::string_view t) {
            auto v = IntIn(t, Low, High);
            if (v) o.*M = *v;
            return v.has_value();
          }};
}

template <double PrinterOptions::*M>
Field MmField(const char* key) {
  // One decimal is enough because SetPrinterPaper rounds to one as well, so a size it set compares
  // equal after being written and read.
  return {key, [](const PrinterOptions& o) { return FormatFixedExact(o.*M, 1); },
          [](PrinterOptions& o, std::string_view t) {
            auto v = MmIn(t);
            if (v) o.*M = *v;
            return v.has_value();
          }};
}

template <std::string PrinterOptions::*M>
Field TextField(const char* key) {
  return {key, [](const PrinterOptions& o) { return o.*M; },
          [](PrinterOptions& o, std::string_view t) {
            o.*M = std::string(t);
            return true;
          }};
}

// A new option needs an entry here, otherwise it is neither written nor read. The order only sets
// the order of the lines written; reading goes by key. Narrowing a range makes stored blocks with
// values outside it fail as a whole.
const std::vector<Field>& Fields() {
  static const std::vector<Field> fields = {
      TextField<&PrinterOptions::deviceName>("Device"),
      TextField<&PrinterOptions::paperKey>("Paper"),
      MmField<&PrinterOptions::paperWidthMm>("PaperWidthMm"),
      MmField<&PrinterOptions::paperHeightMm>("PaperHeightMm"),
      IntField<&PrinterOptions::orientation, 1, 2>("Orientation"),
      IntField<&PrinterOptions::duplex, 1, 3>("Duplex"),
      IntField<&PrinterOptions::copies, 1, 999>("Copies"),
      IntField<&PrinterOptions::collate, 0, 1>("Collate"),
      IntField<&PrinterOptions::color, 1, 2>("Color"),
      IntField<&PrinterOptions::resolution, 0, 9600>("Resolution"),
      IntField<&PrinterOptions::paperSource, 0, 9999>("PaperSource"),
  };
  return fields;
}

}  // namespace

std::string SerializePrinterOptions(const PrinterOptions& options) {
  std::string out(kMarker);
  out += '\n';
  for (const Field& f : Fields()) {
    std::string value = f.get(options);
    // A line break in a name would start a new key.
    for (char& c : value)
      if (c == '\n' || c == '\r') c = ' ';
    out += std::string(f.key) + "=" + value + "\n";
  }
  return out;
}

// When a key occurs twice the last value counts. The last line may lack its line break, and empty
// lines are skipped. With CR LF line ends the marker does not match and the block is refused.
std::optional<PrinterOptions> ParsePrinterOptions(std::string_view block) {
  size_t nl = block.find('\n');
  if (nl == std::string_view::npos || block.substr(0, nl) != kMarker) return std::nullopt;
  PrinterOptions options;
  std::string_view rest = block.substr(nl + 1);
  while (!rest.empty()) {
    nl = rest.find('\n');
    std::string_view line = rest.substr(0, nl);
    // The npos case needs its own branch: npos + 1 wraps to 0, so substr would return the same
    // rest again and the loop would not end.
    rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
    if (line.empty()) continue;
    // Splits at the first '=', so a device name may itself contain one: "Device=a=b" gives "a=b".
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    std::string_view key = line.substr(0, eq), value = line.substr(eq + 1);
    // Keys of a later version are passed over; a known key with a bad value spoils the block.
    for (const Field& f : Fields())
      if (key == f.key && !f.set(options, value)) return std::nullopt;
  }
  return options;
}

QPageLayout PrinterPageLayout(const PrinterOptions& options) {
  QPageSize size;
  const QString key = QString::fromStdString(options.paperKey);
  for (int id = 0; id <= int(QPageSize::LastPageSize); ++id) {
    auto pageId = QPageSize::PageSizeId(id);
    // Custom is left out so that such a sheet falls through to its stored millimetres below.
    if (pageId != QPageSize::Custom && QPageSize::key(pageId) == key) {
      size = QPageSize(pageId);
      break;
    }
  }
  // Also reached for a key Qt does not know. ExactMatch keeps the given size instead of snapping
  // to a standard sheet close to it.
  if (!size.isValid())
    size = QPageSize(QSizeF(options.paperWidthMm, options.paperHeightMm), QPageSize::Millimeter,
                     QString(), QPageSize::ExactMatch);
  return QPageLayout(size,
                     options.orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait,
                     QMarginsF(0, 0, 0, 0));
}

// Orientation is left alone; width and height are those of the upright sheet. Letter, for example,
// is stored as 215.9 by 279.4.
void SetPrinterPaper(PrinterOptions& options, const QPageSize& size) {
  QSizeF mm = size.size(QPageSize::Millimeter);
  options.paperKey = size.id() == QPageSize::Custom ? "Custom" : size.key().toStdString();
  options.paperWidthMm = RoundDecimal(mm.width(), 1);
  options.paperHeightMm = RoundDecimal(mm.height(), 1);
}

}  // namespace kalvo
