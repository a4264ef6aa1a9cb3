#pragma once
// The server side of the mail-job tests on disk: a data folder with Server/, the account
// template database Kunden/client.mdb (the start data's document tables, SQLite), the customer
// database with its table, and the server settings that name them.
#include <string>
#include <vector>

namespace kalvo::test {

struct MailJobCustomer {
  int account;
  std::string identification;
  int valid;
  std::string email;
};

// The customers every mail-job test knows: 42 "muster" (kunde@example.test), 43 "o'brien",
// 44 an invalid row, 45 twice with the same identification (the later row 46 wins).
const std::vector<MailJobCustomer>& StandardCustomers();

struct MailJobServerFiles {
  std::string dataFolder;  // with "/"
  std::string serverFolder, accountsFolder, customerDatabase;
  // The kalvosv.cfg lines that name the customer database and its columns.
  std::vector<std::string> CustomerSettingLines() const;
};

// Creates the folders, client.mdb and the customer database below dataFolder.
MailJobServerFiles CreateMailJobServerFiles(const std::string& dataFolder);

// A copy of the file enciphered as customers send them (the transfer password), named
// name + ".bin" in folder.
std::string EncipheredCopy(const std::string& folder, const std::string& name,
                           const std::string& bytes);

// Rows of a table in an account's client.mdb.
std::vector<std::vector<std::string>> AccountRows(const std::string& accountsFolder, int account,
                                                  const std::string& sql);

}  // namespace kalvo::test
