#pragma once
// A run that ends while it saves a document can leave the document's side text staged beside
// its place (".0000042B.TXT.a1b2c3"), or in place with no row committed ("0000042B.TXT"). At
// start such texts are looked at: a staged one whose row is stored and whose own file is missing
// is put in place, since the row reads it; the others, and texts in place that no stored row
// reads, are removed once they have lain a while. A text a stored row reads is never touched,
// and nothing is decided for a text whose row the store cannot tell.
#include <ctime>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/StagedLeftovers.h"
#include "documents/store/DocumentLookups.h"

namespace kalvo {

// A staged text younger than this may be another program's save in the same folder, between
// writing the text and putting it in place.
constexpr int kStagedTextStaleSeconds = kStagedFileStaleSeconds;

struct SideTextSweep {
  std::vector<std::string> published;  // the texts put in place (their file names)
  std::vector<std::string> removed;    // the staged files removed
};

SideTextSweep SweepStagedSideTexts(const std::string& folder,
                                   const std::function<StoredDocumentRow(int)>& storedRow,
                                   std::time_t now);

// The texts in place (old enough) whose ID has no stored row, or a row of a type that reads
// another file (a letter's text left under the ID an invoice took later), are removed; the
// names. storedTypes gives the type of each stored ID asked for, nullopt when the store cannot
// be asked.
std::vector<std::string> SweepOrphanedSideTexts(
    const std::string& folder,
    const std::function<std::optional<std::map<int, int>>(const std::vector<int>&)>& storedTypes,
    std::time_t now);

// The sweep of the DocData folder against the document store, each text it placed or removed
// written to the event log.
void SweepStagedSideTextsAtStart();

}  // namespace kalvo
