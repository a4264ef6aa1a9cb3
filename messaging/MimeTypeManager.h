#pragma once
// The program-wide list of content agents; a message finds the agent for each of its parts here.
#include <memory>
#include <mutex>
#include <vector>

#include "messaging/MimeContentAgents.h"
#include "messaging/MimeMessage.h"

namespace kalvo {

class CMIMEMessage::CMIMETypeManager {
 public:
  ~CMIMETypeManager();
  void Register(std::unique_ptr<CMIMEContentAgent> agent);
  // The first agent for the code, else the last one registered; null when there is none.
  CMIMEContentAgent* FindAgent(int contentTypeCode);
  // The text and attachment agents, once per process (the first message registers them).
  void RegisterStandardAgentsOnce();
  void Clear();

 private:
  std::mutex m_mutex;
  std::vector<std::unique_ptr<CMIMEContentAgent>> m_agents;
  bool m_standardRegistered = false;
};

CMIMEMessage::CMIMETypeManager& MimeTypeManager();

}  // namespace kalvo
