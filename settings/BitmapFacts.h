#pragma once
// The facts of the logo and signature bitmaps the sender page shows: the height that keeps the
// bitmap's aspect ratio at the width typed, its colour depth and its resolution.
#include <string>

#include "core/Outcome.h"
#include "settings/SettingsPage.h"

namespace kalvo {

struct BitmapFields {
  int file, width, height, depth, resolution;
};

struct BitmapMessages {
  const char* cannotOpen;
  const char* cannotRead;
  const char* notBitmap;
  const char* notBitmapHeader;
  bool textFileNeedsNone;  // a name holding ".txt" is a text letterhead: no bitmap, no message
};

// Reads the bitmap named by the file field and fills the other fields; a file that is missing,
// short or no bitmap leaves the fields and fails with its message (the page shows it). A text
// letterhead leaves them too, quietly.
Outcome ReadBitmapFacts(PageState& state, const BitmapFields& fields,
                        const BitmapMessages& messages);

}  // namespace kalvo
