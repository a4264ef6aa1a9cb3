#include <gtest/gtest.h>

#include "app/SortableStringArray.h"

using namespace kalvo;

TEST(SortableStringArray, SortsByWindows1252Bytes) {
  CSortableStringArray a{"ORT", "Äpfel", "NAME1", "ort", "PLZ", "Zeta"};
  a.Sort();
  // Upper case before lower case, umlauts (0xC4) after ASCII letters.
  EXPECT_EQ(a, (CSortableStringArray{"NAME1", "ORT", "PLZ", "Zeta", "ort", "Äpfel"}));
}
