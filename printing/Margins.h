#pragma once
// The three print formats the margins dialog edits and how a save writes them into the
// profile. Values are 1/10 mm.
#include <string>
#include <vector>

#include "core/Outcome.h"
#include "core/Tell.h"

namespace kalvo {

enum class MarginsKind { A4Documents = 1, A3Forms = 2, AddressLabels = 3 };

// The dialog's four values. For labels "left" holds the label's first stored number (its top
// edge) and "top" the second (its left edge): a save writes them back in their positions.
struct MarginValues {
  int top = 0;
  int left = 0;
  int width = 0;
  int height = 0;
};

const char* MarginsKey(MarginsKind kind);
// The values the dialog opens with, from the running configuration.
MarginValues CurrentMargins(MarginsKind kind);
// "left,top,width,height,0,Arial,11" for the document formats, "left,top,width,height,0" for
// labels (left and top as the dialog holds them).
std::string MarginsValueText(MarginsKind kind, const MarginValues& values);
// The edit text as the save reads it: the leading decimal number, 0 when there is none.
int MarginNumber(const std::string& text);

enum class MarginsSave { Saved, KeepOpen, ReloadFailed };
// Under the configuration lock (multi-user operation): the profile read into ConfigLines, its
// backup written, the key set, the profile rewritten and loaded again. KeepOpen when the lock
// is held elsewhere or the profile cannot be read (nothing written); ReloadFailed when the
// rewritten profile does not load: the program then ends. told holds, in order, the failures
// the dialog shows (the refusal, a backup or a rewrite that could not be written).
struct [[nodiscard]] MarginsSaveResult {
  MarginsSave state = MarginsSave::Saved;
  std::vector<Outcome> told;
};
// What the reload has to say is told on the way.
MarginsSaveResult SaveMargins(MarginsKind kind, const MarginValues& values, bool multiUser,
                              const Tell& tell);

}  // namespace kalvo
