#include "core/config/ProfileHooks.h"

#include <vector>

namespace kalvo {
namespace {
std::function<int()> g_valueTableLoader;
std::function<void(const std::string&)> g_titleSink;
std::vector<std::function<void()>>& DefaultSteps() {
  static std::vector<std::function<void()>> steps;
  return steps;
}
}  // namespace

void AddDefaultSettingsStep(std::function<void()> step) { DefaultSteps().push_back(std::move(step)); }
void RunDefaultSettingsSteps() {
  for (const auto& step : DefaultSteps()) step();
}

void SetValueTableLoader(std::function<int()> loader) { g_valueTableLoader = std::move(loader); }
int RunValueTableLoader() { return g_valueTableLoader ? g_valueTableLoader() : 1; }

void SetMainWindowTitleSink(std::function<void(const std::string&)> sink) {
  g_titleSink = std::move(sink);
}
void SendMainWindowTitle(const std::string& title) {
  if (g_titleSink) g_titleSink(title);
}

}  // namespace kalvo
