#pragma once
// The ids of the main dialog's controls. They are the controls' object names and, for buttons and
// pictures, the command a click sends, so the numbers stay as the dialog has always had them.
#include "core/CommandIds.h"


namespace kalvo::idc {

// Document-type pictures; a click chooses the type, Ctrl+click filters the overview.
inline constexpr int TypeGroup = 1243;  // "Wähle Dokumenttype"
inline constexpr int InvoiceBitmap = 1223;
inline constexpr int ProformaBitmap = 1240;
inline constexpr int OfferBitmap = 1224;
inline constexpr int OrderConfirmationBitmap = 1244;
inline constexpr int DeliveryNoteBitmap = 1225;
inline constexpr int EstimateBitmap = 1226;
inline constexpr int ReceiptBitmap = 1237;
inline constexpr int LetterBitmap = 1227;
inline constexpr int EmailBitmap = 1228;
inline constexpr int SmsBitmap = 1229;
inline constexpr int Dunning1Bitmap = 1230;
inline constexpr int Dunning2Bitmap = 1231;
inline constexpr int DunningManualBitmap = 1241;

// Tips switch and document title.
inline constexpr int TipsGroup = 1308;
inline constexpr int TipsCheck = 1309;
inline constexpr int TipsLabel = 1400;  // "Tipps"
inline constexpr int DocumentTitle = 1027;

// Recipient block. The edits carry the names of the members they exchange with; the contact
// line "z. Hd." is the first member although it stands third.
inline constexpr int RecipientGroup = 1236;  // "Empfänger (KuNr: ...)"
inline constexpr int NameLabel = 1235;
inline constexpr int ContactLabel = 1238;  // "z. Hd."
inline constexpr int StreetLabel = 1232;
inline constexpr int PostcodeLabel = 1233;
inline constexpr int TownLabel = 1239;
inline constexpr int CountryLabel = 1234;
inline constexpr int Recipient1 = 1014;  // "z. Hd."; Enter searches by customer number
inline constexpr int Recipient2 = 1015;  // name line (the company)
inline constexpr int Recipient3 = 1016;  // second name line
inline constexpr int Street = 1017;
inline constexpr int Postcode = 1018;
inline constexpr int Town = 1019;
inline constexpr int CountryCombo = 1020;
inline constexpr int SearchAddressBlockButton = cmd::SearchAddressBlock;
inline constexpr int EditAddressButton = 1245;
inline constexpr int SaveAddressButton = 1247;
inline constexpr int SampleAddressesButton = 1387;
inline constexpr int ShowAllBitmap = 1389;
inline constexpr int ResetRecipientButton = 1077;
inline constexpr int ClearGridButton = 1078;

// Address search and the selection list.
inline constexpr int SearchLabel = 1242;  // "Empf. Suche:"
inline constexpr int Search = 1001;
inline constexpr int SearchButton = 1002;       // "Suche!(F6)"
inline constexpr int SearchFieldButton = 1003;  // "Feld ... (F11)"
inline constexpr int ShowAllAddressesButton = cmd::ShowAllAddresses;
inline constexpr int WholeProductListButton = cmd::SearchWholeProductList;
inline constexpr int SelectionList = 1000;
inline constexpr int TipsText = 1009;

// Save, output and date.
inline constexpr int SaveNewButton = 1;      // "Speichere neues Dokument (F2)"
inline constexpr int SaveChangesButton = 3;  // "Speichere Veränderung (F4)"
inline constexpr int DateLabel = 1324;
inline constexpr int Date = 1012;
inline constexpr int PrintButton = 1053;  // "Drucken (F7)", "Senden (F7)" for messages
inline constexpr int PreviewButton = 1307;
inline constexpr int PdfButton = 1310;
inline constexpr int ConditionsButton = 1312;
inline constexpr int ConditionsLine = 1338;

// Item grid and its buttons.
inline constexpr int ItemGrid = 1005;
inline constexpr int EditProductButton = 1246;
inline constexpr int SaveProductButton = 1248;
inline constexpr int SearchProductButton = cmd::SearchProduct;
inline constexpr int CellEditor = 1350;
inline constexpr int GridHint = 1011;

// Totals row: each read-only edit in its group.
inline constexpr int Subtotal1Group = 1110;
inline constexpr int Subtotal1 = 1046;
inline constexpr int DiscountGroup = 1111;  // "Rabatt", "Mahnspesen" for dunning letters
inline constexpr int DiscountAmount = 1050;
inline constexpr int Subtotal2Group = 1112;
inline constexpr int Subtotal2 = 1048;
inline constexpr int VatGroup = 1113;
inline constexpr int VatAmount = 1047;
inline constexpr int SkontoGroup = 1114;
inline constexpr int SkontoAmount = 1049;
inline constexpr int FinalAmountGroup = 1056;
inline constexpr int FinalAmount = 1051;

// Message panel of SMS, e-mail, letter and receipt.
inline constexpr int MessageGroup = 1120;
inline constexpr int MessageEditor = 1349;
inline constexpr int MobileGroup = 1090;
inline constexpr int Mobile = 1063;
inline constexpr int EmailGroup = 1121;
inline constexpr int Email = 1065;
inline constexpr int SubjectGroup = 1089;  // "Betreff", "Quittungsbetrag" for receipts
inline constexpr int Subject = 1068;

// Status line.
inline constexpr int StatusGroup = 1075;
inline constexpr int StatusLabel = 1311;
inline constexpr int StatusLine = 1004;

// Document overview.
inline constexpr int OverviewList = 1022;
inline constexpr int OverviewHint = 1013;
inline constexpr int SpareStatic = 1029;

// Accelerator targets and remnants, never shown.
inline constexpr int ResetProductLineButton = 1105;  // "L", Ctrl+3
inline constexpr int AddProductLineButton = 1055;    // "(F5)"
inline constexpr int SearchProductsButton = 1054;    // "(F3)"
inline constexpr int CancelButton = 2;
inline constexpr int ShowInvoicesButton = 1006;
inline constexpr int DocumentNumberGroup = 1115;  // "DokNr"
inline constexpr int DocumentNumber = 1007;
inline constexpr int CustomerNumber = 1008;
inline constexpr int ProductTakeoverGroup = 1076;
inline constexpr int AppendClickedCheck = 1367;

}  // namespace kalvo::idc
