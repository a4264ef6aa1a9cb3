/*
 * Covers three helpers for lists: fixed-width report lines made from semicolon-separated text, the
 * default columns of printed tables, and the check that drops a product search hit without the
 * search term. All of them change the data passed to them in place. The product check works on
 * parallel lists in which one index is one product, so a row has to leave all lists together.
 */
#include <gtest/gtest.h>

#include "documents/ProductSearchCheck.h"
#include "documents/ReportRows.h"
#include "core/config/PrintLayout.h"
#include "support/TestSupport.h"

using namespace kalvo;

TEST(ReportRows, FixedWidthColumns) {
  std::vector<std::string> lines = {
      "1;2;3;4;5;6;7;8;9;10;11",
      "1;2;3;4;5;6;7;8;9;10;11;12;13",
      "ohne Trennzeichen",
      "",
      " 2026017 ; Müller GmbH & Co KG Wien ;x;;;;;;;1.234,50;-99,00",
  };
  FormatReportColumns(lines);
  // The last two columns are 10 and 14 wide, so they begin at 120 - 24 = 96.
  EXPECT_EQ(lines[0].size(), 120u);
  EXPECT_EQ(lines[0].substr(0, 8), "1      2");
  EXPECT_EQ(lines[0].substr(96), "        10            11") << "the last two are right-aligned";
  EXPECT_EQ(lines[1], lines[0]) << "parts after the eleventh are dropped";
  // A line without a separator is only a first column, cut or filled to 7, and isn't padded to
  // 120.
  EXPECT_EQ(lines[2], "ohne Tr");
  EXPECT_EQ(lines[3], "       ");
  // Blanks around a value are trimmed first. The 12 characters "Müller GmbH " take 13 bytes
  // because ü has two, hence 7 + 12 + 1.
  EXPECT_EQ(lines[4].substr(0, 7 + 12 + 1), "2026017Müller GmbH ") << "12 characters, ü is one";
  EXPECT_EQ(lines[4].substr(lines[4].size() - 24), "  1.234,50        -99,00");
}

TEST(TableColumns, Defaults) {
  ItemTableColumns items;
  items.SetDefaults();
  EXPECT_EQ(items.top, 1000);
  EXPECT_EQ(items.titles[4], "€ Einz.Preise");
  InvoiceListColumns invoices;
  // Set before the call to show that SetDefaults leaves index 2 alone.
  invoices.widths[2] = 333;
  invoices.SetDefaults();
  EXPECT_EQ(invoices.widths, (std::array<int, 5>{240, 240, 333, 160, 160}))
      << "column 3 keeps its width";
}

TEST(ProductSearchCheck, KeepsOnlyRowsHoldingTheTerm) {
  std::vector<std::string> lists[kProductListCount];
  auto add = [&](const char* kurzbez, const char* bez) {
    const char* row[kProductListCount] = {"1", "5", "", kurzbez, bez, "20", "9.90"};
    for (int i = 0; i < kProductListCount; ++i) lists[i].push_back(row[i]);
  };
  ProductResultLists refs;
  for (int i = 0; i < kProductListCount; ++i) refs[i] = &lists[i];

  // Upper and lower case don't matter, umlauts included. The number is looked for in KURZBEZ only
  // and the text in the designation only. One match is enough when both are given, and two empty
  // terms keep the row.
  struct Case {
    const char* number;
    const char* text;
    const char* kurzbez;
    const char* bez;
    int kept;
  } cases[] = {
      {"", "", "X", "Y", 1},
      {"m6", "", "SCHR-M6", "Schraube", 1},
      {"M6", "", "SCHR-8", "Schraube M6", 0},  // the term only in another column: dropped
      {"", "größe", "A", "Übergröße", 1},
      {"", "mutter", "MUTTER", "Schraube", 0},
      {"Q", "schraube", "A", "Schraube", 1},
  };
  for (const auto& c : cases) {
    // This first row holds none of the terms and must survive, since only the row added last is
    // judged.
    for (auto& l : lists) l = {"keep"};
    add(c.kurzbez, c.bez);
    EXPECT_EQ(ProductSearchSelectionCheck(c.number, c.text, refs), c.kept) << c.number << c.text;
    for (auto& l : lists) {
      ASSERT_EQ(l.size(), c.kept ? 2u : 1u);
      EXPECT_EQ(l[0], "keep");
    }
  }
}
