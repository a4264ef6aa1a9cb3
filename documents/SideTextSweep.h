#pragma once
// A run that ends while it saves a document can leave the document's side text staged beside
// its place (".0000042B.TXT.a1b2c3"). At start such texts are looked at: one whose row is stored
// and whose own file is missing is put in place, since the row reads it; the others are removed
// once they have lain a while. A text a stored row reads is never touched, and nothing is
// decided for a text whose row the store cannot tell.
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "documents/store/DocumentLookups.h"

namespace kalvo {

// A staged text younger than this may be another program's save in the same folder, between
// writing the text and putting it in place.
constexpr int kStagedTextStaleSeconds = 600;

struct SideTextSweep {
  std::vector<std::string> published;  // the texts put in place (their file names)
  std::vector<std::string> removed;    // the staged files removed
};

SideTextSweep SweepStagedSideTexts(const std::string& folder,
                                   const std::function<StoredDocumentRow(int)>& storedRow,
                                   std::time_t now);

// The sweep of the DocData folder against the document store, each text it placed or removed
// written to the event log.
void SweepStagedSideTextsAtStart();

}  // namespace kalvo
