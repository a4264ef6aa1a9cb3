/*
 * Checks how a workstation gets its name and its network address. Each step installs an invented
 * host, runs DetectWorkstation and reads the outcome from Paths(), Net() and the returned notes.
 * Options changed on the way stay in force for the following steps of the same test, so their
 * order matters.
 */
#include <gtest/gtest.h>

#include "core/Globals.h"
#include "core/Options.h"
#include "messaging/WorkstationIdentity.h"
#include "support/TestSupport.h"

using namespace kalvo;

class WorkstationIdentity : public kalvo::test::KalvoTest {
 protected:
  // The MAC address is the same for every host, so the name made from it is always 001a2b4d.5e.
  void SetHost(std::string name, std::vector<std::string> addresses) {
    HostIdentity h;
    h.hostName = std::move(name);
    h.macAddresses = {"00:1A:2B:3C:4D:5E"};
    h.ipv4Addresses = std::move(addresses);
    Host::SetForTest(h);
  }
};

TEST_F(WorkstationIdentity, HostNameOrMacName) {
  // Lower case, no separators, and the fourth byte, 3C, is left out: eight characters, a dot and
  // the last byte.
  EXPECT_EQ(MacWorkstationName("00-1A-2B-3C-4D-5E"), "001a2b4d.5e");
  SetHost("buero", {"10.0.0.5"});
  (void)DetectWorkstation();
  EXPECT_EQ(Paths().workstationId, "buero.xx");
  EXPECT_EQ(Net().ownAddress, "10.0.0.5");
  EXPECT_EQ(Net().ownHostName, "buero");
  SetHost(std::string(31, 'a'), {"10.0.0.5"});
  (void)DetectWorkstation();
  EXPECT_EQ(Paths().workstationId, "001a2b4d.5e") << "a long host name leaves the MAC name";
  // With host names off even a short one is passed over, and ownHostName is emptied.
  Options().useHostName = 0;
  SetHost("buero", {"10.0.0.5"});
  (void)DetectWorkstation();
  EXPECT_EQ(Paths().workstationId, "001a2b4d.5e");
  EXPECT_EQ(Net().ownHostName, "");
}

TEST_F(WorkstationIdentity, AdapterChoice) {
  SetHost("buero", {"10.0.0.5", "192.168.1.9"});
  const WorkstationNotes first = DetectWorkstation();
  EXPECT_EQ(Net().ownAddress, "10.0.0.5");
  // The index counts from 0, so -C1 is the second address. The hint appears while no adapter is
  // chosen.
  EXPECT_NE(Net().adapterHint.find("Parameter: -C1"), std::string::npos);
  EXPECT_TRUE(first.adapterMissing.Ok());
  EXPECT_FALSE(first.addressList);
  Options().networkAdapterIndex = 1;
  const WorkstationNotes chosen = DetectWorkstation();
  EXPECT_EQ(Net().ownAddress, "192.168.1.9");
  EXPECT_EQ(Net().adapterHint, "");
  EXPECT_TRUE(chosen.adapterMissing.Ok());
  // Index 5 is past the two addresses: detection falls back to the first and reports NotFound.
  Options().networkAdapterIndex = 5;
  Options().showNetworkAddresses = 1;
  const WorkstationNotes missing = DetectWorkstation();
  EXPECT_EQ(Net().ownAddress, "10.0.0.5");
  EXPECT_EQ(missing.adapterMissing.Kind(), FailureKind::NotFound);
  // rfind with position 0 matches only at the start of the text.
  EXPECT_EQ(missing.adapterMissing.Message().rfind("Die angegebene Netzwerkkarte wurde nicht gefunden!\n\n", 0), 0u);
  EXPECT_NE(missing.adapterMissing.Message().find("Adresse: 192.168.1.9\t Parameter: -C1"), std::string::npos);
  ASSERT_TRUE(missing.addressList);
  EXPECT_EQ(missing.adapterMissing.Message(), "Die angegebene Netzwerkkarte wurde nicht gefunden!\n\n" + *missing.addressList);
  // The start-up shows them; the detection itself shows nothing.
  EXPECT_TRUE(Prompter().Transcript().empty());
}
