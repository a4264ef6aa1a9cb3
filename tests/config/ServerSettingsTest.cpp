// The server settings file of the mail-job server mode.
#include <gtest/gtest.h>

#include <filesystem>

#include "config/ConfigTestSupport.h"
#include "core/Globals.h"
#include "core/MessageList.h"
#include "core/PasswordScrambler.h"
#include "core/config/ServerSettings.h"
#include "platform/Cp1252.h"

using namespace kalvo;
using namespace kalvo::test;

// Writes a settings file byte by byte, lets ReadServerConfig fill ServerConfig() from it and
// compares fields, count and messages. The record goes back to its defaults before reading, so old
// values vanish even when the file holds only comments or cannot be opened. ServerFile() creates
// the folder and gives the path, but writing the file is left to the test.
class ServerSettingsFile : public ConfigTest {
 protected:
  std::string ServerFile() {
    std::filesystem::create_directories(Dir().Path() + "Server");
    return Dir().Path() + "Server/kalvosv.cfg";
  }
};

TEST_F(ServerSettingsFile, ReadsEveryField) {
  WriteBytes(ServerFile(),
             "# Server\r\nMAILPOP3X=pop.example.at\r\nMAILUSER=jobs\r\nMAILPASSWORD=" +
                 Utf8ToCp1252(*StoredPasswordForm("gehe1m")) +
                 "\r\nMAILABSENDER=a@x.at\r\nMAILBCC=b@x.at\r\nODBCKALVENTODSN=!kunden.db\r\n"
                 "ODBCKALVENTOUSER=u\r\nODBCKALVENTOPASSWORD=klar\r\nODBCKALVENTOTABLE=kunden\r\n"
                 "ODBCKALVENTOLIZENZSUCHFELD=EMAIL\r\nODBCKALVENTOGUELTIG=GUELTIG\r\n"
                 "ODBCKALVENTOID=NR\r\nODBCKALVENTOEMAIL=MAIL\r\nSMSAPIID=77\r\nSMSUSER=su\r\nSMSPASSWORD=sp\r\n"
                 "SMSABSENDEREMAIL=s@x.at\r\nSMSZIELEMAIL=z@x.at\r\nA3VONOBEN=-12\r\n"
                 "A3VONLINKS=3\r\nA3004AUFDRUCK=1\r\nA4VONOBEN=12abc\r\nA4VONLINKS=x\r\n"
                 "A4004AUFDRUCK=1\r\nA4ERLAGSCHEINDRUCKER=Drucker \x80\r\nMAILUSER=spaeter\r\n"
                 "=leer\r\nohne\r\n");
  // The second MAILUSER line counts as well, which makes 26; the comment, the line without a key
  // and the line without an equals sign do not count.
  EXPECT_EQ(ReadServerConfig(TellByMessageBox()), 26);
  const ServerSettings& s = ServerConfig();
  // The file says MAILPOP3X, so a key that goes on after the known name still sets the field.
  EXPECT_EQ(s.MAILPOP3, "pop.example.at");
  // When a key is repeated, the last line wins.
  EXPECT_EQ(s.MAILUSER, "spaeter");
  // This password is stored in its scrambled form and comes back readable, while the plain one
  // below is taken as it stands.
  EXPECT_EQ(s.MAILPASSWORD, "gehe1m");
  EXPECT_EQ(s.ODBCKALVENTOPASSWORD, "klar");
  EXPECT_EQ(s.ODBCKALVENTODSN, "!kunden.db");
  EXPECT_EQ(s.ODBCKALVENTOID, "NR");
  EXPECT_EQ(s.ODBCKALVENTOEMAIL, "MAIL");
  EXPECT_EQ(s.SMSZIELEMAIL, "z@x.at");
  EXPECT_EQ(s.A3VONOBEN, -12);
  // Numbers are read as far as the digits go: "12abc" gives 12 and "x" gives 0.
  EXPECT_EQ(s.A4VONOBEN, 12);
  EXPECT_EQ(s.A4VONLINKS, 0);
  EXPECT_EQ(s.A4004AUFDRUCK, 1);
  // Byte 80 is the euro sign in Windows-1252; the record holds it as UTF-8.
  EXPECT_EQ(s.A4ERLAGSCHEINDRUCKER, "Drucker €");
  EXPECT_TRUE(Messages().empty());
  EXPECT_TRUE(logEntries.empty());
}

TEST_F(ServerSettingsFile, CommentsOnlyOrMissing) {
  ServerConfig().MAILPOP3 = "alt";
  WriteBytes(ServerFile(), "# MAILPOP3=x\r\n");
  EXPECT_EQ(ReadServerConfig(TellByMessageBox()), 0);
  EXPECT_EQ(ServerConfig().MAILPOP3, "");

  std::filesystem::remove(ServerFile());
  ServerConfig().A4VONOBEN = 5;
  EXPECT_EQ(ReadServerConfig(TellByMessageBox()), 0);
  EXPECT_EQ(ServerConfig().A4VONOBEN, 0);
  // Both reads return 0, but only the missing file is reported, and under its path in the server
  // folder.
  EXPECT_EQ(Messages(), std::vector<std::string>{"Die Datei '" + Dir().Path() +
                                                 "Server/kalvosv.cfg' kann nicht geöffnet werden!"});
}

// The server folder's file is read first; the data folder's serves when it is the only one.
TEST_F(ServerSettingsFile, BothPlaces) {
  WriteBytes(Dir().File("kalvosv.cfg"), "MAILPOP3=daten\r\n");
  EXPECT_EQ(ReadServerConfig(TellByMessageBox()), 1);
  EXPECT_EQ(ServerConfig().MAILPOP3, "daten");
  // The data folder's file is still there, so this shows which one wins.
  WriteBytes(ServerFile(), "MAILPOP3=server\r\n");
  EXPECT_EQ(ReadServerConfig(TellByMessageBox()), 1);
  EXPECT_EQ(ServerConfig().MAILPOP3, "server");
}
