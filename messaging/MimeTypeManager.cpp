/*
 * Keeps one process-wide, mutex-guarded list of content agents and finds the one for a type code.
 * The list owns its agents and FindAgent hands out a bare pointer into it, so that pointer must
 * not be used after Clear.
 */
#include "messaging/MimeTypeManager.h"

#include "core/Globals.h"

namespace kalvo {

CMIMEMessage::CMIMETypeManager::~CMIMETypeManager() = default;

void CMIMEMessage::CMIMETypeManager::Register(std::unique_ptr<CMIMEContentAgent> agent) {
  if (!agent) return;
  std::lock_guard lock(m_mutex);
  m_agents.push_back(std::move(agent));
}

CMIMEContentAgent* CMIMEMessage::CMIMETypeManager::FindAgent(int contentTypeCode) {
  std::lock_guard lock(m_mutex);
  for (auto& agent : m_agents)
    if (agent->HandlesType(contentTypeCode)) return agent.get();
  // An unclaimed code goes to the newest agent, so each Register call changes this fallback.
  return m_agents.empty() ? nullptr : m_agents.back().get();
}

void CMIMEMessage::CMIMETypeManager::RegisterStandardAgentsOnce() {
  std::lock_guard lock(m_mutex);
  if (m_standardRegistered) return;
  m_standardRegistered = true;
  m_agents.push_back(std::make_unique<CTextPlain>(CMIMEMessage::TEXT_PLAIN));
  m_agents.push_back(std::make_unique<CAppOctetStream>(CMIMEMessage::APPLICATION_OCTETSTREAM));
}

void CMIMEMessage::CMIMETypeManager::Clear() {
  std::lock_guard lock(m_mutex);
  m_agents.clear();
  // Without this reset the standard agents could not be registered again after the list is
  // emptied.
  m_standardRegistered = false;
}

CMIMEMessage::CMIMETypeManager& MimeTypeManager() {
  static CMIMEMessage::CMIMETypeManager manager;
  // The lambda can name manager without a capture because it is static.
  static const bool registered = RegisterGlobalReset([] { manager.Clear(); });
  (void)registered;
  return manager;
}

}  // namespace kalvo
