/*
 * Chooses between two number formatters by a profile setting looked up at each call.
 */
#include "core/AmountFormatting.h"

#include "core/NumberText.h"
#include "core/config/ConfigValues.h"

namespace kalvo {

std::string FormatAmountBySetting(double amount, int decimals) {
  return Config().WAEHRUNGSFORMAT != 0 ? FormatAmount(amount, decimals)
                                       : FormatNumber(amount, decimals);
}

}  // namespace kalvo
