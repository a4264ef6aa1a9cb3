#pragma once
// Amounts as the screen writes them and as a user types them. The screen writes the German way
// ("1.234,50"); typed, "1.234,50", "1234,50" and "1234.50" are the same amount. What is stored,
// written to files or sent keeps a plain point.
#include <optional>
#include <string>
#include <string_view>

namespace kalvo {

// The typed text with its leading number written with a point and no thousands points, the
// rest (a unit, a total mark) kept: "1.234,50 g" gives "1234.50 g". Nullopt when the text has
// no leading number or a malformed one ("1.23,4", "12,50,3", "1.2.3").
[[nodiscard]] std::optional<std::string> StoredNumberText(std::string_view typed);

// StoredNumberText where the leading number is well formed; otherwise each "," becomes "." as
// it always did, for readers that take a number as far as it goes.
std::string WithDecimalPoint(std::string_view typed);

// The amount a typed text stands for when it is nothing but a number; nullopt otherwise.
[[nodiscard]] std::optional<double> ReadTypedAmount(std::string_view typed);

// A number text as the program keeps it ("-1234.5") as the screen writes it ("-1.234,5"), its
// decimals kept; any other text comes back unchanged.
std::string ScreenNumberText(std::string_view stored);

}  // namespace kalvo
