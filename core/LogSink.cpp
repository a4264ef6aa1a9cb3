#include "core/LogSink.h"

#include <mutex>

namespace kalvo {
namespace {
std::mutex g_mutex;
std::function<void(long, const std::string&)> g_sink;
}  // namespace

void SetEventLogSink(std::function<void(long, const std::string&)> sink) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_sink = std::move(sink);
}

void LogToEventLog(long docNr, const std::string& text) {
  std::function<void(long, const std::string&)> sink;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    sink = g_sink;
  }
  if (sink) sink(docNr, text);
}

}  // namespace kalvo
