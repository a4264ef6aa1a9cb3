/*
 * Sets a fixed time and a host identity, reads them back, then lifts them with nullopt to reach
 * the real ones. Both are set through static calls, so each test lifts its own before it ends.
 */
#include <gtest/gtest.h>

#include "platform/Clock.h"

using namespace kalvo;

TEST(Clock, FixedClockAndHostAreWhatTestsSet) {
  Clock::SetFixed(LocalDateTime{2026, 3, 14, 9, 5, 2});
  // Date and time are packed as decimal digits: 2026 * 10000 + 3 * 100 + 14, and 9 * 10000 + 5 *
  // 100 + 2.
  EXPECT_EQ(Clock::Now().Date(), 20260314);
  EXPECT_EQ(Clock::Now().Time(), 90502);
  Clock::SetFixed(std::nullopt);
  EXPECT_GT(Clock::Now().Date(), 20260000);

  HostIdentity h;
  h.hostName = "buero-pc";
  h.macAddresses = {"00:11:22:33:44:55"};
  Host::SetForTest(h);
  EXPECT_EQ(Host::Current().hostName, "buero-pc");
  Host::SetForTest(std::nullopt);
  HostIdentity real = Host::Current();
  EXPECT_FALSE(real.hostName.empty());
  EXPECT_FALSE(real.homeFolder.empty());
  // Six pairs of digits and five separators make 17 characters.
  for (const auto& mac : real.macAddresses) EXPECT_EQ(mac.size(), 17u) << mac;
}

TEST(Clock, AFixedClockCountsPausesAndStandsStill) {
  Clock::SetFixed(LocalDateTime{2026, 3, 14, 9, 5, 2});
  Clock::Pause(500);
  Clock::Pause(4000);
  EXPECT_EQ(Clock::PausesCounted(), (std::vector<int>{500, 4000}));
  EXPECT_EQ(Clock::Now().Time(), 90502);
  Clock::SetFixed(LocalDateTime{2026, 3, 15, 0, 0, 0});
  EXPECT_TRUE(Clock::PausesCounted().empty()) << "fixing the clock again starts a new count";
  Clock::SetFixed(std::nullopt);
  Clock::Pause(0);
  EXPECT_TRUE(Clock::PausesCounted().empty()) << "the system clock waits instead";
}
