#include "core/config/ProfileHooks.h"

namespace kalvo {
namespace {
std::function<int()> g_valueTableLoader;
std::function<void(const std::string&)> g_titleSink;
}  // namespace

void SetValueTableLoader(std::function<int()> loader) { g_valueTableLoader = std::move(loader); }
int RunValueTableLoader() { return g_valueTableLoader ? g_valueTableLoader() : 1; }

void SetMainWindowTitleSink(std::function<void(const std::string&)> sink) {
  g_titleSink = std::move(sink);
}
void SendMainWindowTitle(const std::string& title) {
  if (g_titleSink) g_titleSink(title);
}

}  // namespace kalvo
