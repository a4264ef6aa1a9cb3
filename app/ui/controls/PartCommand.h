#pragma once
// A command group's table: each command id with the member of the group that runs it. The
// window registers the ids and hands each run to the group it built.
#include <span>

namespace kalvo {

template <class Part>
struct PartCommand {
  int id;
  void (Part::*run)();
};

// Runs the member the table gives for id; false when the table has no such id.
template <class Part>
bool RunPartCommand(Part& part, std::span<const PartCommand<Part>> table, int id) {
  for (const PartCommand<Part>& command : table) {
    if (command.id != id) continue;
    (part.*command.run)();
    return true;
  }
  return false;
}

}  // namespace kalvo
