/*
 * Pins down the text that server and workstations exchange: tab-separated fields led by a kind
 * number. The tests follow a message from formatting, through reading its kind and fitting it to a
 * size limit, to regaining it from received bytes. Everything runs on plain strings without a
 * socket. The one state kept between calls is the unfinished message inside a MessageAssembler, so
 * the order of reads matters there.
 */
#include <gtest/gtest.h>

#include "messaging/network/MessageAssembler.h"
#include "messaging/network/NetMessages.h"
#include "platform/Cp1252.h"

using namespace kalvo;

namespace {

TEST(NetMessages, FormatsOfTheKinds) {
  // The last two values become the fourth and fifth fields of kinds 4 to 7: 0 and 3 for this
  // client, 1 and 0 for the server.
  const Announced client{"10.0.0.7", "platz7", 0, 3};
  const Announced server{"10.0.0.1", "srv", 1, 0};
  struct Case {
    std::string text, expected;
  } cases[] = {
      {FormatLogin("10.0.0.7", "platz7"), "1\t10.0.0.7\tplatz7"},
      {FormatLogout("10.0.0.7", "platz7", 3), "2\t10.0.0.7\tplatz7\t3"},
      {FormatLoginAnswer("10.0.0.7", "platz7", 2), "3\t10.0.0.7\tplatz7\t2"},
      {FormatDocumentStatus(client, 12, 8, "0\t1\t"), "4\t10.0.0.7\tplatz7\t0\t3\t12\t8\t0\t1\t"},
      {FormatDocumentText(server, 12, "0\t1\t"), "5\t10.0.0.1\tsrv\t1\t0\t12\t0\t1\t"},
      {FormatDocumentsDeleted(client, 12), "6\t10.0.0.7\tplatz7\t0\t3\t12"},
      {FormatLockChange(client, -1, 12), "7\t10.0.0.7\tplatz7\t0\t3\t-1\t12"},
      {FormatTextMessage("10.0.0.7", "platz7", "Hallo"), "9\t10.0.0.7\tplatz7\tHallo"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, c.expected);
}

TEST(NetMessages, OnlyAPlainNumberIsAKind) {
  struct Case {
    const char* field;
    int kind;
  } cases[] = {{"7", 7}, {"10\r\n", 10}, {"127.0.0.1 (40000)>4", -1}, {"7.1.2.3 (9)>4", -1},
               {"", -1}, {"x7", -1}, {"-2", -1}};
  for (const Case& c : cases) EXPECT_EQ(ReadKind(c.field), c.kind) << c.field;
  // Seven as FormatLockChange writes them: kind, address, host, server flag, client number and two
  // document numbers. An answer of 0 marks a kind that is not acted on.
  EXPECT_EQ(FieldsNeeded(7, true), 7);
  EXPECT_EQ(FieldsNeeded(8, true), 0) << "kind 8 is not used";
  EXPECT_EQ(FieldsNeeded(3, true), 0) << "the server does not act on answers";
}

TEST(NetMessages, LongTextsAreCutToTheBuffer) {
  // 18 characters of head and 600 of text make 618, so 435 of the x remain.
  const std::string text = "9\t10.0.0.7\tplatz7\t" + std::string(600, 'x');
  EXPECT_EQ(CutToRoom(text, 453).size(), 453u) << "a text message keeps what fits";
  // The record has 517 characters. The limit of 453 falls inside the r field, so the cut goes back
  // to the tab before it, at 216.
  const std::string record = "4\ta\tb\t0\t3\t12\t8\t" + std::string(200, 'n') + "\t" + std::string(300, 'r') + "\t";
  const std::string cut = CutToRoom(record, 453);
  EXPECT_LE(cut.size(), 453u);
  EXPECT_EQ(cut, "4\ta\tb\t0\t3\t12\t8\t" + std::string(200, 'n') + "\t") << "whole fields only";
  EXPECT_EQ(CutToRoom("short", 453), "short");
}

TEST(NetMessages, TheClientListGoesInWholeLines) {
  std::vector<std::string> lines;
  // Each of these lines takes 64 characters with its line end, so at most seven fit into 453 and
  // the list needs a second message.
  for (int i = 0; i < 10; ++i)
    lines.push_back("10\t" + std::to_string(i) + "\t" + std::to_string(i) + "\t-1\t-1\t0\t192.168.100.1" +
                    std::to_string(i) + "\tarbeitsplatz-mit-langem-namen-" + std::to_string(i) + "\t0");
  lines.push_back("10\t-2\t-2\t-1\t-2\t0\t192.168.100.1\tsrv\t0");
  const auto messages = PackClientList(lines, 453);
  ASSERT_GT(messages.size(), 1u);
  std::string all;
  for (const auto& m : messages) {
    EXPECT_LE(m.size(), 453u);
    // ParseClientList passes over a line without its line end, so a client split between two
    // messages would be lost.
    EXPECT_EQ(m.back(), '\n');
    all += m;
  }
  std::string expected;
  for (const auto& l : lines) expected += l + "\n";
  EXPECT_EQ(all, expected);
}

// Stands for one read from a connection and returns the messages it completed; an unfinished rest
// stays in the assembler for the next call.
std::vector<std::string> Feed(MessageAssembler& a, const std::string& bytes) {
  std::vector<std::string> out;
  a.Feed(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), [&](std::string m) { out.push_back(m); });
  return out;
}

TEST(MessageAssembler, MessagesAreJoinedAtTheirNul) {
  using V = std::vector<std::string>;
  // The lengths are given because a NUL would otherwise end the string. The literals are split
  // after \0 since "\06" would be one octal character.
  struct Case {
    std::vector<std::string> reads;
    V messages;
  } cases[] = {
      {{std::string("4\ta\r\n\0" "6\tb\r\n\0", 12)}, {"4\ta", "6\tb"}},               // two in one read
      {{"7\t10.0.0.", std::string("1\tx\r\n\0", 6)}, {"7\t10.0.0.1\tx"}},              // split across reads
      {{"7\t", "1"}, {}},                                                              // no NUL yet: nothing
      {{std::string(456, 'x'), std::string("\0" "9\tok\0", 6)}, {"9\tok"}},            // too long: dropped
      {{std::string(455, 'y') + std::string("\0", 1)}, {std::string(455, 'y')}},       // just fits
  };
  for (const Case& c : cases) {
    // One assembler serves all reads of a case. After 456 characters without a NUL the message is
    // dropped, yet the one behind the next NUL still arrives.
    MessageAssembler a;
    V got;
    for (const std::string& r : c.reads) {
      V part = Feed(a, r);
      got.insert(got.end(), part.begin(), part.end());
    }
    EXPECT_EQ(got, c.messages);
  }
}

TEST(MessageAssembler, ADatagramIsWhole) {
  std::vector<std::string> out;
  // The nine bytes end without a NUL: the datagram's end completes "2\tb", where a stream would
  // wait for more.
  const std::string d("1\ta\r\n\0" "2\tb", 9);
  MessageAssembler::SplitDatagram(reinterpret_cast<const unsigned char*>(d.data()), d.size(),
                                  [&](std::string m) { out.push_back(m); });
  EXPECT_EQ(out, (std::vector<std::string>{"1\ta", "2\tb"}));
}

}  // namespace
