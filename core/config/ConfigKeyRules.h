#pragma once
// The value forms and the special rules of single keys, shared by the key table and the reader.
#include <string>
#include <string_view>

#include "core/config/ConfigKeyTable.h"

namespace kalvo {

// Stores the value in the key's form into its target (a print element for layout keys); a file
// a layout key names that cannot be read is told.
void StoreByForm(const ConfigKey& key, std::string_view value, const Tell& tell = {});
// Runs the key's action: its rule, or the form alone. What the user must read (a file that
// cannot be read, a folder that cannot be made) is told.
void ApplyConfigKey(const ConfigKey& key, std::string_view value, const Tell& tell);

// Whether the mail-job server is serving a client account.
bool ServingAccount();
// The text of a file, every line followed by a line feed; empty when it cannot be read (told,
// once a file for a served account). An empty name stands for no file.
std::string ReadFileText(const std::string& name, const Tell& tell, int* lineCount = nullptr);

namespace rules {
void DropAreaCodeZero(const ConfigKey&, std::string_view, const Tell&);
void StripPaymentPrefix(const ConfigKey&, std::string_view, const Tell&);
void InvoiceStartNumber(const ConfigKey&, std::string_view, const Tell&);
void Font(const ConfigKey&, std::string_view, const Tell&);
void LogoFile(const ConfigKey&, std::string_view, const Tell&);
void SenderLine(const ConfigKey&, std::string_view, const Tell&);
void FinalAmountLabel(const ConfigKey&, std::string_view, const Tell&);
void CurrencyLabel(const ConfigKey&, std::string_view, const Tell&);
void LineBreaks(const ConfigKey&, std::string_view, const Tell&);
void SlipText(const ConfigKey&, std::string_view, const Tell&);
void SlipForm(const ConfigKey&, std::string_view, const Tell&);
void ReceiptTemplate(const ConfigKey&, std::string_view, const Tell&);
void EndFile(const ConfigKey&, std::string_view, const Tell&);
void ClosingFile(const ConfigKey&, std::string_view, const Tell&);
void DunningStage(const ConfigKey&, std::string_view, const Tell&);
void ItemTable(const ConfigKey&, std::string_view, const Tell&);
void InvoiceList(const ConfigKey&, std::string_view, const Tell&);
void ItemRowCounts(const ConfigKey&, std::string_view, const Tell&);
void AddressColumns(const ConfigKey&, std::string_view, const Tell&);
void ProductColumns(const ConfigKey&, std::string_view, const Tell&);
void AddressIdColumn(const ConfigKey&, std::string_view, const Tell&);
void ProductIdColumn(const ConfigKey&, std::string_view, const Tell&);
void ReplaceList(const ConfigKey&, std::string_view, const Tell&);
void OverviewPositions(const ConfigKey&, std::string_view, const Tell&);
void MailTextFile(const ConfigKey&, std::string_view, const Tell&);
void LetterServiceAddress(const ConfigKey&, std::string_view, const Tell&);
void PdfFolder(const ConfigKey&, std::string_view, const Tell&);
void PdfBackupFolder(const ConfigKey&, std::string_view, const Tell&);
void UpdateUrl(const ConfigKey&, std::string_view, const Tell&);
}  // namespace rules

}  // namespace kalvo
