#pragma once
// The part of a profile load's start values that belongs to the address and product data.
namespace kalvo {

// Empties the field-name and auto-column lists, the selection lists and both result lists, and
// refills the country table. The profile loader runs it with the other start values.
void SetDataDefaults();
// Makes every profile load run SetDataDefaults (once, however often it is called).
void InstallDataDefaults();

}  // namespace kalvo
