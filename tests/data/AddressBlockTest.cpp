/*
 * Checks how an address record becomes the recipient block of a letter, in the full form and in
 * the one without street and postcode. Each case sets two Config switches, formats a copy of its
 * record both ways and compares the text line by line. Both functions trim the record they are
 * given, which the last test makes part of their contract.
 */
#include "data/AddressBlock.h"

#include "core/config/ConfigValues.h"
#include "support/TestSupport.h"

namespace kalvo {
namespace {

using test::KalvoTest;

struct BlockCase {
  AddressBlockFields record;
  // Whether NAME3 gets its own line. When NAME1 and NAME2 are both empty it is printed even if
  // this is false, as in the Graz case.
  bool withName3;
  // Position 0 puts NAME3 above the name and 1 below NAME1; extraLine 1 adds an empty line before
  // the town.
  int position, extraLine;
  std::string block, withoutStreet;
};

class AddressBlock : public KalvoTest {};

TEST_F(AddressBlock, FormatsTheRecipientBlock) {
  const BlockCase cases[] = {
      {{" Hans Quolmer ", "Quolmer GmbH", "Herr", "Gasse 1 ", "1010", "Wien", 43}, true, 0, 0,
       "Herr\nHans Quolmer\nQuolmer GmbH\nGasse 1\n1010 Wien\n", "Herr\nHans Quolmer\nQuolmer GmbH\nWien\n"},
      {{"Hans Quolmer", "", "Herr", "Gasse 1", "1010", "Wien", 43}, true, 1, 0,
       "Hans Quolmer\nHerr\nGasse 1\n1010 Wien\n", "Hans Quolmer\nHerr\nWien\n"},
      {{"Hans Quolmer", "", "Herr", "Gasse 1", "1010", "Wien", 43}, false, 0, 1,
       "Hans Quolmer\nGasse 1\n\n1010 Wien\n", "Hans Quolmer\n\nWien\n"},
      {{"", "", "Familie Öd", "Weg 2", "0", "Graz", 43}, false, 0, 0,
       "Familie Öd\nWeg 2\nGraz\n", "Familie Öd\nGraz\n"},
      {{"Max Müller", "", "", "Straße 3", "80331", "München", 49}, false, 0, 0,
       "Max Müller\nStraße 3\n80331 München\nDeutschland", "Max Müller\nMünchen\nDeutschland"},
      {{"Jan", "", "", "Gata 4", "111", "Stockholm", 12345}, false, 0, 0,
       "Jan\nGata 4\n111 Stockholm\n", "Jan\nStockholm\n"},
      // An empty postcode still gets its blank; only "0" leaves the town alone.
      {{"Eva", "", "", "", "", "", 9999}, false, 0, 0, "Eva\n\n \nWeltzone", "Eva\n\nWeltzone"},
  };
  for (const auto& c : cases) {
    Config().ANREDEPOSITION = c.position;
    Config().STRASSENZUSATZZEILE = c.extraLine;
    AddressBlockFields r = c.record;
    EXPECT_EQ(FormatAddressBlock(r, c.withName3), c.block) << c.record.NAME1;
    // A fresh copy, because the first call has already trimmed r.
    AddressBlockFields r2 = c.record;
    EXPECT_EQ(FormatAddressBlockWithoutStreet(r2, c.withName3), c.withoutStreet) << c.record.NAME1;
  }
}

TEST_F(AddressBlock, TrimsTheRecordItself) {
  AddressBlockFields r{" A ", " B ", " C ", " D ", " 1 ", " E ", 43};
  FormatAddressBlock(r, true);
  EXPECT_EQ(r.NAME1, "A");
  EXPECT_EQ(r.NAME3, "C");
  EXPECT_EQ(r.STRASSE, "D");
  EXPECT_EQ(r.PLZ, "1");
  EXPECT_EQ(r.ORT, "E");
}

}  // namespace
}  // namespace kalvo
