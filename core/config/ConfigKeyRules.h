#pragma once
// The value forms and the special rules of single keys, shared by the key table and the reader.
#include <string>
#include <string_view>

#include "core/config/ConfigKeyTable.h"

namespace kalvo {

// Stores the value in the key's form into its target (a print element for layout keys).
void StoreByForm(const ConfigKey& key, std::string_view value);
// Runs the key's action: its rule, or the form alone.
void ApplyConfigKey(const ConfigKey& key, std::string_view value);

// Whether the mail-job server is serving a client account.
bool ServingAccount();
// The text of a file, every line followed by a line feed; empty when it cannot be read (with
// the message when showMessage). An empty name stands for no file.
std::string ReadFileText(const std::string& name, bool showMessage, int* lineCount = nullptr);

namespace rules {
void DropAreaCodeZero(const ConfigKey&, std::string_view);
void StripPaymentPrefix(const ConfigKey&, std::string_view);
void InvoiceStartNumber(const ConfigKey&, std::string_view);
void Font(const ConfigKey&, std::string_view);
void LogoFile(const ConfigKey&, std::string_view);
void SenderLine(const ConfigKey&, std::string_view);
void FinalAmountLabel(const ConfigKey&, std::string_view);
void CurrencyLabel(const ConfigKey&, std::string_view);
void LineBreaks(const ConfigKey&, std::string_view);
void SlipText(const ConfigKey&, std::string_view);
void SlipForm(const ConfigKey&, std::string_view);
void ReceiptTemplate(const ConfigKey&, std::string_view);
void EndFile(const ConfigKey&, std::string_view);
void ClosingFile(const ConfigKey&, std::string_view);
void DunningStage(const ConfigKey&, std::string_view);
void ItemTable(const ConfigKey&, std::string_view);
void InvoiceList(const ConfigKey&, std::string_view);
void ItemRowCounts(const ConfigKey&, std::string_view);
void AddressColumns(const ConfigKey&, std::string_view);
void ProductColumns(const ConfigKey&, std::string_view);
void AddressIdColumn(const ConfigKey&, std::string_view);
void ProductIdColumn(const ConfigKey&, std::string_view);
void ReplaceList(const ConfigKey&, std::string_view);
void OverviewPositions(const ConfigKey&, std::string_view);
void MailTextFile(const ConfigKey&, std::string_view);
void LetterServiceAddress(const ConfigKey&, std::string_view);
void PdfFolder(const ConfigKey&, std::string_view);
void PdfBackupFolder(const ConfigKey&, std::string_view);
void UpdateUrl(const ConfigKey&, std::string_view);
}  // namespace rules

}  // namespace kalvo
