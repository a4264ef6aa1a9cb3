/*
 * Builds the server side of a mail job on disk and reads results back from it.
 * CreateMailJobServerFiles makes the folders first, because the SQLite files go into them, then
 * fills the account template and the customer table from StandardCustomers. CustomerSettingLines
 * turns the resulting paths into settings. EncipheredCopy makes a file as a customer would send
 * it, and AccountRows queries the database in an account's folder.
 */
#include "mailjob/MailJobFixture.h"

#include <cstdio>
#include <filesystem>

#include "core/cipher/FileCipher.h"
#include "core/TextHelpers.h"
#include "data/DataTestSupport.h"
#include "documents/store/StoreTestSupport.h"
#include "support/TestSupport.h"

namespace kalvo::test {
namespace {

std::string Sqlite(const std::string& file) { return "DRIVER=SQLite3;Database=" + file; }

}  // namespace

const std::vector<MailJobCustomer>& StandardCustomers() {
  // The identification of 47 has 24 characters, the length to which the subject's user token is
  // cut.
  static const std::vector<MailJobCustomer> customers = {
      {42, "muster", 1, "kunde@example.test"},
      {43, "o'brien", 1, "obrien@example.test; buero@obrien.test"},
      {44, "gesperrt", 0, "gesperrt@example.test"},
      {45, "doppelt", 1, "alt@example.test"},
      {46, "doppelt", 1, "neu@example.test"},
      {47, "123456789012345678901234", 1, "lang@example.test"},
  };
  return customers;
}

std::vector<std::string> MailJobServerFiles::CustomerSettingLines() const {
  return {"ODBCKALVENTODSN=!" + customerDatabase, "ODBCKALVENTOTABLE=KUNDEN",
          "ODBCKALVENTOLIZENZSUCHFELD=LIZENZ",   "ODBCKALVENTOGUELTIG=GUELTIG",
          "ODBCKALVENTOID=KONTONR",              "ODBCKALVENTOEMAIL=EMAIL"};
}

MailJobServerFiles CreateMailJobServerFiles(const std::string& dataFolder) {
  MailJobServerFiles f;
  f.dataFolder = dataFolder;
  // Paths are joined by plain concatenation, so dataFolder has to end with "/".
  f.serverFolder = dataFolder + "Server/";
  f.accountsFolder = f.serverFolder + "Kunden/";
  f.customerDatabase = dataFolder + "kunden.db";
  std::filesystem::create_directories(f.accountsFolder);
  std::filesystem::create_directories(f.serverFolder + "postie/files");
  OdbcSetup();
  RunSql(Sqlite(f.accountsFolder + "client.mdb"), DocumentTableScript(false));
  std::vector<std::string> statements = {
      "CREATE TABLE KUNDEN (FIRMA VARCHAR(80), KONTONR INTEGER, LIZENZ VARCHAR(40), "
      "GUELTIG INTEGER, EMAIL VARCHAR(255))"};
  // SqlQuoted keeps the apostrophe in "o'brien" from ending the SQL literal early.
  for (const MailJobCustomer& c : StandardCustomers())
    statements.push_back("INSERT INTO KUNDEN VALUES ('Firma', " + std::to_string(c.account) +
                         ", " + SqlQuoted(c.identification) + ", " + std::to_string(c.valid) +
                         ", " + SqlQuoted(c.email) + ")");
  RunSql(Sqlite(f.customerDatabase), statements);
  return f;
}

std::string EncipheredCopy(const std::string& folder, const std::string& name,
                           const std::string& bytes) {
  const std::string path = folder + name + ".bin";
  WriteBytes(path, bytes);
  // The plain bytes already stand under the .bin name; enciphering replaces them in place, so the
  // returned path names the enciphered file.
  CryptMain({"zk", path, "/V", "/P:" + TransferPassword(), "/K"});
  return path;
}

std::vector<std::vector<std::string>> AccountRows(const std::string& accountsFolder, int account,
                                                  const std::string& sql) {
  char folder[16];
  // Account 42 gives "00000042/", and even the longest int fits into the 16 bytes.
  std::snprintf(folder, sizeof folder, "%08d/", account);
  return QueryRows(Sqlite(accountsFolder + folder + "client.mdb"), sql);
}

}  // namespace kalvo::test
