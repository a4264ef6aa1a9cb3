#pragma once
// The one source of "now" and of who and where we are; tests fix both.
#include <optional>
#include <string>
#include <vector>

namespace kalvo {

struct LocalDateTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  int Date() const { return year * 10000 + month * 100 + day; }  // YYYYMMDD
  int Time() const { return hour * 10000 + minute * 100 + second; }  // HHMMSS
};

namespace Clock {
LocalDateTime Now();
// Fixes the clock (tests); nullopt returns to the system clock.
void SetFixed(std::optional<LocalDateTime> now);
// Waits ms milliseconds. A fixed clock does not move, so there the wait is only counted.
void Pause(int ms);
// The waits counted since the clock was last fixed, in milliseconds each.
std::vector<int> PausesCounted();
}  // namespace Clock

struct HostIdentity {
  std::string hostName;
  std::string userName;
  std::string homeFolder;
  std::vector<std::string> macAddresses;   // "00:11:22:33:44:55", first non-loopback adapter first
  std::vector<std::string> ipv4Addresses;  // non-loopback IPv4 addresses
  bool administrator = false;              // euid 0
};

namespace Host {
const HostIdentity& Current();
// Replaces what the machine reports (tests); nullopt returns to the machine.
void SetForTest(std::optional<HostIdentity> identity);
HostIdentity ReadFromMachine();
}  // namespace Host

}  // namespace kalvo
