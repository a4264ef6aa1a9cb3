/*
 * Turns a data area into the ODBC connection string for it. The source is picked in a fixed order:
 * the served account's database file for the document areas, then the caller's override, then the
 * configured values. The string is then assembled with quoted values, and a document database file
 * also gets its waiting time. The named builders forward to this path with a fixed area, except
 * the one for the server's customer table, which assembles its string directly. No result is kept,
 * so a changed setting or account counts from the next call.
 */
#include "data/ConnectionStrings.h"

#include "core/CustomerFiles.h"
#include "core/Globals.h"
#include "core/config/ConfigValues.h"
#include "core/TextHelpers.h"
#include "platform/FileLookup.h"
#include "platform/Files.h"
#include <algorithm>

namespace kalvo {
namespace {

// Pointers to members, not values: they are applied to Config() at the moment of use, so one
// mapping serves both the strings and the TOP switch.
struct AreaSettings {
  std::string ConfigValues::*dataSource;
  std::string ConfigValues::*user;
  std::string ConfigValues::*password;
  int ConfigValues::*topSwitch;
};

AreaSettings Settings(DataArea area) {
  switch (area) {
    case DataArea::Address:
      return {&ConfigValues::ODBCDSN, &ConfigValues::ODBCUID, &ConfigValues::ODBCPWD,
              &ConfigValues::ODBCTOP};
    case DataArea::Product:
      return {&ConfigValues::ODBCPRDSN, &ConfigValues::ODBCPRUID, &ConfigValues::ODBCPRPWD,
              &ConfigValues::ODBCPRTOP};
    case DataArea::DocumentHeader:
      return {&ConfigValues::ODBCPROTADRDSN, &ConfigValues::ODBCPROTADRUID,
              &ConfigValues::ODBCPROTADRPWD, &ConfigValues::ODBCPROTADRTOP};
    // Leaves the switch for the return below, which gives the compiler a result on every path.
    case DataArea::DocumentLines:
      break;
  }
  return {&ConfigValues::ODBCPROTPRDSN, &ConfigValues::ODBCPROTPRUID,
          &ConfigValues::ODBCPROTPRPWD, &ConfigValues::ODBCPROTPRTOP};
}

bool IsDocumentArea(DataArea area) {
  return area == DataArea::DocumentHeader || area == DataArea::DocumentLines;
}

bool ServingAccount() { return State().serverClientNumber != 0; }

std::string AccountDatabaseSource() {
  // The leading "!" marks a database file, so this source takes the file driver and the LIMIT
  // dialect.
  return "!" + AccountFolder(State().serverClientNumber) + "client.mdb";
}

}  // namespace

bool IsDatabaseFileSource(const std::string& dataSource) {
  return !dataSource.empty() && dataSource[0] == '!';
}

// A value without these characters comes back unchanged; "a;b}c" becomes "{a;b}}c}".
std::string QuoteConnectValue(const std::string& value) {
  if (value.find_first_of(";{}") == std::string::npos) return value;
  std::string out = "{";
  for (char c : value) {
    out += c;
    if (c == '}') out += '}';
  }
  return out + "}";
}

// Copies the string element by element and drops the password. "DSN=x;UID=u;PWD={a;b}" gives
// "DSN=x;UID=u": the ";" inside the braces does not end the element, so no rest of the password is
// left behind as an element of its own.
std::string ConnectStringWithoutPassword(const std::string& connectString) {
  std::string out;
  size_t i = 0;
  while (i < connectString.size()) {
    // One KEY=VALUE element; a value in braces runs to its closing brace ("}}" is one "}").
    size_t start = i;
    size_t eq = connectString.find('=', i);
    size_t end = eq == std::string::npos ? connectString.size() : eq + 1;
    if (end < connectString.size() && connectString[end] == '{') {
      ++end;
      while (end < connectString.size()) {
        if (connectString[end] == '}') {
          // A doubled "}" belongs to the value, so the scan steps over both and goes on looking
          // for the closing one.
          if (end + 1 < connectString.size() && connectString[end + 1] == '}') {
            end += 2;
            continue;
          }
          ++end;
          break;
        }
        ++end;
      }
    }
    // The last element has no ";" after it; find then returns npos, which min cuts to the length.
    // The step to end + 1 below passes the end and stops the loop.
    end = std::min(connectString.find(';', end), connectString.size());
    std::string element = connectString.substr(start, end - start);
    std::string key = Trim(element.substr(0, element.find('=')));
    // ODBC keywords ignore letter case, so "pwd" must be dropped too.
    if (!EqualsNoCase(key, "PWD")) out += (out.empty() ? "" : ";") + element;
    i = end + 1;
  }
  return out;
}

std::string BuildConnectString(const std::string& dataSource, const std::string& user,
                               const std::string& password) {
  std::string s;
  if (IsDatabaseFileSource(dataSource)) {
    // NoCreat: a mistyped file name must fail to open, not leave an empty database behind.
    s = std::string("DRIVER=") + kDatabaseFileDriver + ";Database=" +
        QuoteConnectValue(NormalizeSeparators(dataSource.substr(1))) + ";NoCreat=1";
  } else {
    s = "DSN=" + QuoteConnectValue(dataSource);
  }
  // An empty user or password is left out entirely instead of being sent as an empty attribute.
  if (!user.empty()) s += ";UID=" + QuoteConnectValue(user);
  if (!password.empty()) s += ";PWD=" + QuoteConnectValue(password);
  return s;
}

std::string AreaDataSource(DataArea area, const std::optional<std::string>& dataSource) {
  // The account comes before the override, in the same order as in AreaConnectString. The two must
  // agree, because the SQL dialect is chosen from this source while the connection is opened with
  // that string.
  if (IsDocumentArea(area) && ServingAccount()) return AccountDatabaseSource();
  return dataSource ? *dataSource : Config().*Settings(area).dataSource;
}

int AreaTopSwitch(DataArea area) { return Config().*Settings(area).topSwitch; }

namespace {

// The SQLite driver sets its own busy timeout (100 s unless told) before every statement, over
// any PRAGMA busy_timeout: a document store held elsewhere is waited for as long as the profile
// says only when the connection itself is told.
std::string WithStoreWait(DataArea area, const std::string& dataSource, std::string connect) {
  // The setting is in seconds and the driver expects milliseconds: 5 gives ";Timeout=5000". 1000LL
  // keeps the product from overflowing an int. With 0 or less nothing is added and the driver's
  // own timeout applies.
  const int seconds = Config().DOKUSPERRWARTEZEIT;
  if (IsDocumentArea(area) && IsDatabaseFileSource(dataSource) && seconds > 0)
    connect += ";Timeout=" + std::to_string(1000LL * seconds);
  return connect;
}

}  // namespace

// User and password count only together with a data source; without one they are ignored and the
// configured ones are used.
std::string AreaConnectString(DataArea area, const std::optional<std::string>& dataSource,
                              const std::string& user, const std::string& password) {
  if (IsDocumentArea(area) && ServingAccount())
    return WithStoreWait(area, AccountDatabaseSource(),
                         BuildConnectString(AccountDatabaseSource(), {}, {}));
  // Only a missing data source falls back to the configuration. An empty text is still an override
  // and gives "DSN=".
  if (dataSource) return WithStoreWait(area, *dataSource, BuildConnectString(*dataSource, user, password));
  AreaSettings s = Settings(area);
  return WithStoreWait(area, Config().*s.dataSource,
                       BuildConnectString(Config().*s.dataSource, Config().*s.user, Config().*s.password));
}

std::string BuildAddressConnectString() { return AreaConnectString(DataArea::Address); }
std::string BuildAddressConnectString(const std::string& dataSource, const std::string& user,
                                      const std::string& password) {
  return AreaConnectString(DataArea::Address, dataSource, user, password);
}
std::string BuildProductConnectString() { return AreaConnectString(DataArea::Product); }
std::string BuildProductConnectString(const std::string& dataSource, const std::string& user,
                                      const std::string& password) {
  return AreaConnectString(DataArea::Product, dataSource, user, password);
}
std::string BuildDocumentHeaderConnectString() {
  return AreaConnectString(DataArea::DocumentHeader);
}
std::string BuildDocumentHeaderConnectString(const std::string& dataSource,
                                             const std::string& user,
                                             const std::string& password) {
  return AreaConnectString(DataArea::DocumentHeader, dataSource, user, password);
}
std::string BuildDocumentLinesConnectString() {
  return AreaConnectString(DataArea::DocumentLines);
}
std::string BuildDocumentLinesConnectString(const std::string& dataSource,
                                            const std::string& user,
                                            const std::string& password) {
  return AreaConnectString(DataArea::DocumentLines, dataSource, user, password);
}

// The arguments are used as they come, even while an account is served, and no waiting time is
// added.
std::string BuildServerCustomerConnectString(const std::string& dsn, const std::string& user,
                                             const std::string& password) {
  return BuildConnectString(dsn, user, password);
}

bool UsesTopForm(const std::string& dataSource, int topSwitch) {
  return !IsDatabaseFileSource(dataSource) && topSwitch != 0;
}

// Goes by the configured source or the served account's file. For a connection opened with an
// override, the dialect has to be asked from the other form with that override.
bool UsesTopForm(DataArea area) { return UsesTopForm(AreaDataSource(area), AreaTopSwitch(area)); }

}  // namespace kalvo
