/*
 * Checks how the text of a request becomes a command id: the exact prefix "COMMAND " and then
 * digits alone, while a sign, a second space, zero or a number beyond int gives no value.
 */
#include <gtest/gtest.h>

#include "platform/InstanceChannel.h"

using namespace kalvo;

TEST(InstanceChannel, OnlyAWholePositiveNumberIsACommand) {
  struct Case {
    const char* request;
    std::optional<int> id;
  };
  const Case cases[] = {
      {"COMMAND 57665", 57665},  {"COMMAND 1", 1},          {"COMMAND abc", std::nullopt},
      {"COMMAND ", std::nullopt}, {"COMMAND 12x", std::nullopt}, {"COMMAND -5", std::nullopt},
      {"COMMAND 0", std::nullopt}, {"COMMAND +5", std::nullopt},
      {"COMMAND 99999999999", std::nullopt}, {"COMMAND  5", std::nullopt},
      {"command 5", std::nullopt}, {"ACTIVATE", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(RequestedCommandId(c.request), c.id) << c.request;
}
