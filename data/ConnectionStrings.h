#pragma once
// Connection strings of the data areas, built afresh from the configuration for every connection,
// and the SQL dialect each area speaks.
#include <optional>
#include <string>

namespace kalvo {

enum class DataArea { Address = 1, Product = 2, DocumentHeader = 3, DocumentLines = 4 };

// The driver that opens a data source written as "!" + database file.
inline constexpr const char* kDatabaseFileDriver = "SQLite3";

// A data source that begins with "!" names a database file.
bool IsDatabaseFileSource(const std::string& dataSource);
// One connection string from data source, user and password.
std::string BuildConnectString(const std::string& dataSource, const std::string& user,
                               const std::string& password);
// A value holding ";", "{" or "}" in braces (a "}" inside doubled), so it cannot add attributes.
std::string QuoteConnectValue(const std::string& value);
// The string without its PWD element (brace-quoted values read whole), for messages and logs.
std::string ConnectStringWithoutPassword(const std::string& connectString);

// With no data source the area's configured values are used; with one, the three arguments stand
// for this call only (missing user or password count as empty).
std::string BuildAddressConnectString();
std::string BuildAddressConnectString(const std::string& dataSource, const std::string& user = {},
                                      const std::string& password = {});
std::string BuildProductConnectString();
std::string BuildProductConnectString(const std::string& dataSource, const std::string& user = {},
                                      const std::string& password = {});
// While the mail-job server works for an account, both document areas are that account's own
// database file client.mdb in its folder, whatever the settings or arguments say.
std::string BuildDocumentHeaderConnectString();
std::string BuildDocumentHeaderConnectString(const std::string& dataSource,
                                             const std::string& user = {},
                                             const std::string& password = {});
std::string BuildDocumentLinesConnectString();
std::string BuildDocumentLinesConnectString(const std::string& dataSource,
                                            const std::string& user = {},
                                            const std::string& password = {});
// The customer table of the mail-job server, from the server settings' ODBCKALVENTODSN,
// ODBCKALVENTOUSER and ODBCKALVENTOPASSWORD.
std::string BuildServerCustomerConnectString(const std::string& dsn, const std::string& user,
                                             const std::string& password);

// The configured connection string of an area, or the one for the given overrides.
std::string AreaConnectString(DataArea area, const std::optional<std::string>& dataSource = {},
                              const std::string& user = {}, const std::string& password = {});
// The data source a connection of the area goes to: the override or the configured one, the
// account's file while serving one.
std::string AreaDataSource(DataArea area, const std::optional<std::string>& dataSource = {});
int AreaTopSwitch(DataArea area);

// Dialect: true for "TOP n" after SELECT and bracketed column names, false for " LIMIT n" and
// bare names. A database file always takes the LIMIT form, whatever its switch says.
bool UsesTopForm(const std::string& dataSource, int topSwitch);
bool UsesTopForm(DataArea area);

}  // namespace kalvo
