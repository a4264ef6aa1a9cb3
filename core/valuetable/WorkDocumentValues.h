#pragma once
// Program-wide values of the document in work that the editor, the loader, the totals and the
// item-text splitting share. The value table loads values 20 and 22 into them, so a profile
// brings back the lines per item row and the gross mode the user chose.
namespace kalvo {

struct DocumentValues {
  int grossMode = 0;     // 1: the current document's prices include VAT
  int itemRowLines = 1;  // text lines per item row; a loaded document or the conditions set it
};
DocumentValues& DocValues();

}  // namespace kalvo
