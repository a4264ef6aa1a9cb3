/*
 * Remembers mail IDs in three sets and offers the first listed mail found in none of them, so the
 * caller must take or set aside each mail it gets before asking again, or the same one comes back.
 */
#include "messaging/mailjob/SetAsideMails.h"

#include <set>

#include "core/Globals.h"

namespace kalvo {
namespace {

std::set<std::string> g_taken;
std::set<std::string> g_takenThisRound;
std::set<std::string> g_setAside;
// A set added above must be cleared here too, or its IDs would outlive a reset.
const bool g_registered = RegisterGlobalReset([] {
  g_taken.clear();
  g_takenThisRound.clear();
  g_setAside.clear();
});

}  // namespace

std::optional<Pop3Message> NextWaitingMail(const std::vector<Pop3Message>& waiting) {
  for (const Pop3Message& mail : waiting)
    if (!IsMailSetAside(mail.id) && g_taken.count(mail.id) == 0 &&
        g_takenThisRound.count(mail.id) == 0)
      return mail;
  return std::nullopt;
}

void TakeMail(const Pop3Message& mail) {
  (IsNumberedId(mail.id) ? g_takenThisRound : g_taken).insert(mail.id);
}

void EndRound() { g_takenThisRound.clear(); }

void SetMailAside(const Pop3Message& mail) { g_setAside.insert(mail.id); }

bool IsMailSetAside(const std::string& id) { return g_setAside.count(id) != 0; }

}  // namespace kalvo
