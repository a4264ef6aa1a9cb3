/*
 * Supplies local time, pauses and the machine's identity, each of which can be replaced by fixed
 * values. One mutex guards the fixed time, the list of counted pauses and the cached identity.
 * While a time is fixed, a pause is recorded instead of slept, so a polling loop runs through
 * without delay. The identity is read on first request and then kept until it is replaced.
 */
#include "platform/Clock.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <arpa/inet.h>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <ifaddrs.h>
#include <mutex>
#include <net/if.h>
#include <netinet/in.h>
#include <pwd.h>
#include <unistd.h>

#include "platform/Files.h"

namespace kalvo {
namespace {

std::mutex g_mutex;
std::optional<LocalDateTime> g_fixedNow;
std::vector<int> g_pauses;
std::optional<HostIdentity> g_host;

std::string Trim(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  return s;
}

}  // namespace

LocalDateTime Clock::Now() {
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_fixedNow) return *g_fixedNow;
  }
  time_t t = ::time(nullptr);
  // struct tm counts years from 1900 and months from 0: 124 and 0 give January 2024.
  struct tm tm;
  ::localtime_r(&t, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

void Clock::SetFixed(std::optional<LocalDateTime> now) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_fixedNow = now;
  // Cleared on return to the system clock as well, so read the counted pauses before that.
  g_pauses.clear();
}

void Clock::Pause(int ms) {
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_fixedNow) {
      g_pauses.push_back(ms);
      return;
    }
  }
  // Sleeps after the lock is released, so other threads can still read the clock meanwhile.
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

std::vector<int> Clock::PausesCounted() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_pauses;
}

HostIdentity Host::ReadFromMachine() {
  HostIdentity h;
  // Zero-filled and passed one byte short, so the name stays terminated even when it is cut off.
  char name[256] = {};
  if (::gethostname(name, sizeof name - 1) == 0) h.hostName = name;
  // The environment wins over the account database; if neither gives a name, it stays empty.
  if (const char* u = std::getenv("USER"); u && *u) {
    h.userName = u;
  } else if (struct passwd* pw = ::getpwuid(::geteuid())) {
    h.userName = pw->pw_name;
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    h.homeFolder = home;
  } else if (struct passwd* pw = ::getpwuid(::geteuid())) {
    h.homeFolder = pw->pw_dir;
  }
  h.administrator = ::geteuid() == 0;

  std::vector<std::string> ifaces;
  if (DIR* d = ::opendir("/sys/class/net")) {
    while (dirent* e = ::readdir(d))
      if (e->d_name[0] != '.') ifaces.emplace_back(e->d_name);
    ::closedir(d);
  }
  // readdir promises no order; sorting by interface name keeps the address list stable between
  // runs.
  std::sort(ifaces.begin(), ifaces.end());
  for (const auto& i : ifaces) {
    if (i == "lo") continue;
    auto mac = ReadFileBytes("/sys/class/net/" + i + "/address");
    if (!mac) continue;
    // The kernel ends the address with a newline, which would defeat the all-zero comparison
    // below.
    std::string m = Trim(*mac);
    if (!m.empty() && m != "00:00:00:00:00:00") h.macAddresses.push_back(m);
  }
  struct ifaddrs* list = nullptr;
  if (::getifaddrs(&list) == 0) {
    for (auto* a = list; a; a = a->ifa_next) {
      // An interface without an address has a null ifa_addr, so that test must come first.
      if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET || (a->ifa_flags & IFF_LOOPBACK))
        continue;
      char buf[INET_ADDRSTRLEN];
      auto* sin = reinterpret_cast<sockaddr_in*>(a->ifa_addr);
      if (::inet_ntop(AF_INET, &sin->sin_addr, buf, sizeof buf)) h.ipv4Addresses.emplace_back(buf);
    }
    ::freeifaddrs(list);
  }
  return h;
}

const HostIdentity& Host::Current() {
  std::lock_guard<std::mutex> lock(g_mutex);
  // Runs with g_mutex held, so ReadFromMachine must not call anything that locks it again.
  if (!g_host) g_host = ReadFromMachine();
  return *g_host;
}

void Host::SetForTest(std::optional<HostIdentity> identity) {
  std::lock_guard<std::mutex> lock(g_mutex);
  // With nullopt the cache is emptied, and the next Current reads the machine afresh.
  g_host = std::move(identity);
}

}  // namespace kalvo
