#include "messaging/MimeTypeManager.h"

#include "core/Globals.h"

namespace kalvo {

CMIMEMessage::CMIMETypeManager::~CMIMETypeManager() = default;

void CMIMEMessage::CMIMETypeManager::Register(std::unique_ptr<CMIMEContentAgent> agent) {
  if (!agent) return;
  std::lock_guard lock(mutex_);
  agents_.push_back(std::move(agent));
}

CMIMEContentAgent* CMIMEMessage::CMIMETypeManager::FindAgent(int contentTypeCode) {
  std::lock_guard lock(mutex_);
  for (auto& agent : agents_)
    if (agent->HandlesType(contentTypeCode)) return agent.get();
  return agents_.empty() ? nullptr : agents_.back().get();
}

void CMIMEMessage::CMIMETypeManager::RegisterStandardAgentsOnce() {
  std::lock_guard lock(mutex_);
  if (standardRegistered_) return;
  standardRegistered_ = true;
  agents_.push_back(std::make_unique<CTextPlain>(CMIMEMessage::TEXT_PLAIN));
  agents_.push_back(std::make_unique<CAppOctetStream>(CMIMEMessage::APPLICATION_OCTETSTREAM));
}

void CMIMEMessage::CMIMETypeManager::Clear() {
  std::lock_guard lock(mutex_);
  agents_.clear();
  standardRegistered_ = false;
}

CMIMEMessage::CMIMETypeManager& MimeTypeManager() {
  static CMIMEMessage::CMIMETypeManager manager;
  static const bool registered = RegisterGlobalReset([] { manager.Clear(); });
  (void)registered;
  return manager;
}

}  // namespace kalvo
