#pragma once
// A whole-file write stages its bytes beside the target (".NAME.xxxxxx") and renames them into
// place; a run killed between the two leaves the staged file. Once such a file has lain a while
// it belongs to no write going on (another program's write in the same folder takes moments),
// and it goes.
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace kalvo {

// A staged file younger than this may be another program's write, between its bytes and its
// rename.
constexpr int kStagedFileStaleSeconds = 600;

// The staged target name of a file name (".0000042B.TXT.a1b2c3" gives "0000042B.TXT"); empty
// for a name that is no staged file.
std::string StagedTarget(const std::string& name);

// Removes the plain staged files of folder whose target the predicate takes and that are at
// least kStagedFileStaleSeconds old at now; the names removed, in the folder's order.
std::vector<std::string> RemoveStaleStagedCopies(
    const std::string& folder, const std::function<bool(const std::string& target)>& takes,
    std::time_t now);

}  // namespace kalvo
