/*
 * Decides which account a job mail may act for and logs the job. LogServerJob looks the user up in
 * the customer database, compares the sender with the address on record and sets the account to 0
 * if they differ. The line is written in either case, so refused jobs are listed too. A failed
 * lookup is told to the caller but does not stop the logging.
 */
#include "messaging/mailjob/ServerCustomers.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <vector>

#include "core/DateHelpers.h"
#include "core/FileHelpers.h"
#include "core/LogSink.h"
#include "core/TextHelpers.h"
#include "core/config/ServerSettings.h"
#include "data/ConnectionStrings.h"
#include "data/DataConnection.h"
#include "platform/Cp1252.h"
#include "platform/Decimal.h"

namespace kalvo {
namespace {

// The cast matters for umlauts: tolower is undefined for negative char values.
std::string Lower(std::string text) {
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The result column of a configured name (case-insensitive); -1 when there is none.
int ColumnIndex(const std::vector<odbc::ColumnInfo>& columns, const std::string& name) {
  // An empty configured name matches no column, so an unset setting gives -1.
  for (size_t i = 0; i < columns.size(); ++i)
    if (!name.empty() && Lower(columns[i].name) == Lower(name)) return int(i);
  return -1;
}

// The format must name the text first and the number second, the reverse of the parameters. Text
// beyond 1023 bytes is cut.
std::string Format(const char* format, int account, const std::string& from) {
  char buf[1024];
  std::snprintf(buf, sizeof buf, format, from.c_str(), account);
  return buf;
}

}  // namespace

ServerCustomer LookupServerCustomer(const std::string& user) {
  const ServerSettings& s = ServerConfig();
  ServerCustomer customer;
  DataConnection db;
  const std::string connect =
      BuildServerCustomerConnectString(s.ODBCKALVENTODSN, s.ODBCKALVENTOUSER, s.ODBCKALVENTOPASSWORD);
  if (!db.OpenConnectString(connect, false)) {
    customer.failure = Outcome::Failed(FailureKind::Unreachable, db.LastError());
    return customer;
  }
  SqlCommand sql;
  // Table and column names come from the settings and are joined in as they stand; the user, which
  // comes from the mail, goes in through Text.
  sql.Sql("SELECT * FROM " + s.ODBCKALVENTOTABLE + " WHERE " + s.ODBCKALVENTOGUELTIG + "=1 AND " +
          s.ODBCKALVENTOLIZENZSUCHFELD + "=")
      .Text(user);
  std::unique_ptr<odbc::Statement> rows = db.Query(sql);
  if (!rows) {
    customer.failure = LoggedStatementFailure(db.LastError(), sql.Logged());
    return customer;
  }
  const std::vector<odbc::ColumnInfo> columns = rows->Columns();
  // Without a matching ID column the first column is used. A missing address column instead gives
  // an empty address, which SenderMatches never accepts.
  const int idColumn = std::max(0, ColumnIndex(columns, s.ODBCKALVENTOID));
  const int addressColumn = ColumnIndex(columns, s.ODBCKALVENTOEMAIL);
  // If several rows match, the last one wins, with account and address taken from the same row.
  while (rows->Fetch()) {
    customer.account = int(LeadingInteger(rows->GetText(idColumn).value_or("")));
    customer.address = addressColumn < 0 ? std::string()
                                         : Trim(rows->GetText(addressColumn).value_or(""));
  }
  // Fetch also ends the loop on an error, so an account read before the failure is dropped here.
  if (rows->Failed()) return {0, {}, LoggedStatementFailure(rows->LastError(), sql.Logged())};
  return customer;
}

// The record may list several addresses, separated by commas or semicolons. One must equal the
// sender as a whole, apart from case; an empty sender matches none.
bool SenderMatches(const std::string& from, const std::string& addressOnRecord) {
  const std::string sender = Lower(Trim(from));
  if (sender.empty()) return false;
  for (const std::string& address : SplitText(ReplaceAll(addressOnRecord, ",", ";"), ";", true))
    if (!address.empty() && Lower(address) == sender) return true;
  return false;
}

int LogServerJob(const std::string& logPath, const std::string& user, const std::string& from,
                 const std::string& subject, const std::string& reference, int kind,
                 const Tell& tell) {
  ServerCustomer customer = LookupServerCustomer(user);
  if (!customer.failure.Ok() && tell) tell(customer.failure.Message());
  int account = customer.account;
  if (account > 0 && !SenderMatches(from, customer.address)) {
    // Knowing an identification is not enough: jobs cost money and replace configurations.
    LogToEventLog(0, Format("Auftrag von '%s' für Konto %08d abgewiesen: der Absender ist nicht "
                            "die E-Mail-Adresse des Kontos",
                            account, from));
    // Cleared before the line is built, so the list shows 00000000 and the caller gets 0.
    account = 0;
  }
  int date = 0, time = 0;
  GetNowDateTime(date, time);
  char head[64];
  std::snprintf(head, sizeof head, "%d %d\t", date, time);
  char middle[64];
  // Account 42 with kind 4 gives "00000042" and "04"; kind -1 stays "-1". Only numbers go through
  // the fixed buffers, while texts of any length are joined as strings below.
  std::snprintf(middle, sizeof middle, "\t%08d\t%02d\t", account, kind);
  const std::string line = std::string(head) + user + middle + reference + "\t" + from + "\t" +
                           subject + "\r\n";
  // AppendToFile has logged a failure; the job goes on without its line in the server's list.
  static_cast<void>(AppendToFile(logPath, Utf8ToCp1252(line)));
  // The result does not depend on whether the line could be written.
  return account;
}

}  // namespace kalvo
