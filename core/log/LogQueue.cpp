/*
 * Parks log entries in two parallel vectors until they can be written. A writer takes the whole
 * batch under the mutex and appends it after the lock is released. Flushing needs an open table
 * and closes it afterwards; draining does neither.
 */
#include "core/log/LogQueue.h"

#include <cstdint>
#include <mutex>
#include <vector>

#include "core/Globals.h"
#include "core/log/EventLog.h"

namespace kalvo {
namespace {

struct QueuedEntries {
  std::vector<uint32_t> documentNumbers;
  std::vector<std::string> texts;
};

std::mutex g_mutex;
QueuedEntries g_queue;

const bool g_registered = RegisterGlobalReset([] {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_queue = QueuedEntries();
});

QueuedEntries TakeAll() {
  std::lock_guard<std::mutex> lock(g_mutex);
  QueuedEntries taken;
  // The swap leaves an empty queue, so an entry arriving during the write waits for the next call.
  std::swap(taken, g_queue);
  return taken;
}

void WriteAll(const QueuedEntries& entries) {
  for (size_t i = 0; i < entries.texts.size(); ++i)
    WriteLogEntry(int32_t(entries.documentNumbers[i]), entries.texts[i]);
}

}  // namespace

void QueueLogEntry(long documentNumber, const std::string& text) {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (g_queue.texts.size() >= kLogQueueCapacity) return;
  g_queue.texts.push_back(text);
  g_queue.documentNumbers.push_back(uint32_t(documentNumber));
}

int FlushLogQueue() {
  // Checked before TakeAll, which would already have emptied the queue.
  if (!IsLogTableOpen()) return 0;
  WriteAll(TakeAll());
  CloseLogTable();
  return 0;
}

void DrainLogQueue() { WriteAll(TakeAll()); }

size_t QueuedLogEntryCount() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_queue.texts.size();
}

}  // namespace kalvo
