#include "messaging/mailjob/SetAsideMails.h"

#include <set>

#include "core/Globals.h"

namespace kalvo {
namespace {

std::set<std::string> g_setAside;
const bool g_registered = RegisterGlobalReset([] { g_setAside.clear(); });

}  // namespace

std::optional<Pop3Message> NextWaitingMail(const std::vector<Pop3Message>& waiting) {
  for (const Pop3Message& mail : waiting)
    if (!IsMailSetAside(mail.id)) return mail;
  return std::nullopt;
}

void SetMailAside(const Pop3Message& mail) { g_setAside.insert(mail.id); }

bool IsMailSetAside(const std::string& id) { return g_setAside.count(id) != 0; }

}  // namespace kalvo
