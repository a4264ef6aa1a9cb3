#pragma once
// The part of a profile load's start values that belongs to the address and product data.
namespace kalvo {

// Empties the field-name and auto-column lists, the selection lists and both result lists, and
// refills the country table. The program's services run it with every profile load's other
// start values.
void SetDataDefaults();

}  // namespace kalvo
