/*
 * Checks the column sets of the item and dunning grids and the look chosen for a document type.
 * Both depend on Config() at the time of the call.
 */
#include <gtest/gtest.h>

#include "app/editor/DocumentTypeLayout.h"
#include "core/config/ConfigValues.h"
#include "support/TestSupport.h"

using namespace kalvo;

namespace {
class DocumentTypeLayoutTest : public test::KalvoTest {};
}  // namespace

TEST_F(DocumentTypeLayoutTest, ColumnSets) {
  GridColumnSet a = ItemGridColumns();
  EXPECT_EQ(a[1].caption, "Menge");
  EXPECT_EQ(a[3].width, 210);
  EXPECT_EQ(a[2].width, 65);
  EXPECT_EQ(a[7].width, 0);
  Config().PRODUKTNUMMER = 0;
  Config().MWSTEDITIERBAR = 0;
  // The set has to be fetched again to follow the settings. Hidden columns get width 0 and the
  // text column grows from 210 to 330; 65 of those 120 were column 2's.
  a = ItemGridColumns();
  EXPECT_EQ(a[3].width, 330);
  EXPECT_EQ(a[2].width, 0);
  EXPECT_EQ(a[4].width, 0);
  GridColumnSet b = DunningGridColumns();
  EXPECT_EQ(b[1].caption, "Rechn.Datum");
  EXPECT_EQ(b[1].width, 75);
  EXPECT_EQ(b[5].caption, "Betrag");
}

TEST_F(DocumentTypeLayoutTest, ManualDunningIsTitledByItsStage) {
  // For type 15 the second argument picks the title.
  EXPECT_EQ(LookOfDocumentType(15, 0).title, "ERINNERUNG");
  EXPECT_EQ(LookOfDocumentType(15, 2).title, "2. MAHNUNG");
  EXPECT_EQ(LookOfDocumentType(3, 0).panels, PanelSet::None);
  Config().HONORARNOTE = 1;
  EXPECT_EQ(LookOfDocumentType(0, 0).title, "Honorarnote");
}
