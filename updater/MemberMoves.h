#pragma once
// The unpacked members join the target folder all together or not at all: every destination is
// checked before the first move, and what was moved goes back when a later step fails.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kalvoupd {

class MemberMoves {
 public:
  // Plans moving every entry of from into to, folder into folder; a top-level entry named like
  // the program stays behind (only the checked program goes, and to its own place). aside: an
  // empty folder on the target's file system that keeps the files being replaced until Commit.
  MemberMoves(std::filesystem::path from, std::filesystem::path to, std::filesystem::path aside);
  ~MemberMoves();  // what was not committed goes back
  MemberMoves(const MemberMoves&) = delete;
  MemberMoves& operator=(const MemberMoves&) = delete;

  // Checks every destination, then moves. False (and the target folder as it was) when an
  // entry cannot take its place; Blocker() names it, relative to the target folder.
  [[nodiscard]] bool Move();
  // Puts back everything Move did (and the files it replaced).
  void Undo();
  // The moves stand: the replaced files go.
  void Commit();
  const std::string& Blocker() const { return m_blocker; }

 private:
  struct Step {
    std::filesystem::path from, to;
    bool replaces = false;  // a plain file (or link) of that name is there
    std::optional<std::filesystem::path> kept;  // where the replaced one waits
    bool moved = false;
  };
  bool Plan(const std::filesystem::path& from, const std::filesystem::path& to, bool top);

  std::filesystem::path m_from, m_to, m_aside;
  std::vector<Step> m_steps;
  std::string m_blocker;
  bool m_committed = false;
};

}  // namespace kalvoupd
