#pragma once
// The one list of the program's command ids: what the menu, the accelerators, the handlers, the
// posted commands and the instance channel ("COMMAND 40065") send. The numbers are kept as they
// have always been: other programs and stored hand-offs name commands by number. A button or
// picture whose click is a command sends its control id (app/ui/controls/MainDialogIds.h); those ids
// are named there, not here.

namespace kalvo::cmd {

// X(name, id): one row per command, grouped as the menus are.
#define KALVO_COMMAND_IDS(X)                                                                 \
  /* "&Datei" */                                                                             \
  X(LoadProfile1, 40001)                                                                     \
  X(LoadProfile2, 40002)                                                                     \
  X(LoadProfile3, 40003)                                                                     \
  X(LoadProfile4, 40004)                                                                     \
  X(LoadProfile5, 40005)                                                                     \
  X(PrinterSettings, 40014)                                                                  \
  X(ReloadPrinterSettings, 40102)                                                            \
  X(ConfigurationSettings, 40065)                                                            \
  X(EditConfigFile, 40100)                                                                   \
  X(ShowLog, 40021)                                                                          \
  X(MailLog, 40038)                                                                          \
  X(ShowSqlLog, 40157)                                                                       \
  X(DeleteSqlLog, 40158)                                                                     \
  X(TestMail, 40015)                                                                         \
  X(FilePrint, 57607)                                                                        \
  X(Exit, 57665)                                                                             \
  /* "Bearbe&iten": the overview's searches and its documents' status */                     \
  X(SearchDocumentNumber, 40052)                                                             \
  X(SearchCustomerNumber, 40053)                                                             \
  X(SearchCustomerName, 40054)                                                               \
  X(SearchZip, 40055)                                                                        \
  X(SearchCity, 40056)                                                                       \
  X(SearchAmount, 40057)                                                                     \
  X(SearchRemark, 40058)                                                                     \
  X(ChangeDocumentStatus, 40029)                                                             \
  X(ChangeDunningStatus, 40059)                                                              \
  X(MarkAllPrinted, 40062)                                                                   \
  X(MarkAllCopiesSent, 40121)                                                                \
  /* "Adresse&n" */                                                                          \
  X(SearchAddress, 40089)                                                                    \
  X(SearchAddressBlock, 40113)                                                               \
  X(ShowAllAddresses, 40146)                                                                 \
  X(SampleAddressesL, 40145)                                                                 \
  X(SampleAddressesR, 40147)                                                                 \
  X(SaveAddressQuery, 40090)                                                                 \
  X(LoadAddressQuery, 40091)                                                                 \
  X(DeleteAddressQuery, 40092)                                                               \
  X(EditAddressRecord, 40019)                                                                \
  X(ExportAddressesCsv, 40109)                                                               \
  /* "Produk&te" */                                                                          \
  X(SearchProduct, 40080)                                                                    \
  X(SearchWholeProductList, 40081)                                                           \
  X(ShowLastProductNumber, 40114)                                                            \
  X(EditProductRecord, 40020)                                                                \
  X(ShowProductDbFields, 40006)                                                              \
  /* "Dru&cken" and the other outputs */                                                     \
  X(PrintDocument, 40036)                                                                    \
  X(PrintInvoiceWithSlip, 40025)                                                             \
  X(PrintInvoiceWithoutSlip, 40027)                                                          \
  X(PrintWithDialog, 40033)                                                                  \
  X(PrintPaymentSlip, 40099)                                                                 \
  X(PrintViaFax, 40124)                                                                      \
  X(PrintAddressLabel, 40024)                                                                \
  X(PrintToPdf, 40037)                                                                       \
  X(PrintPdfAndShow, 40161)                                                                  \
  X(PrintPdfAndMail, 40028)                                                                  \
  X(SendDocumentCopy, 40119)                                                                 \
  X(SendAllUnsentCopies, 40120)                                                              \
  X(PrintSelectedDocuments, 40131)                                                           \
  X(PrintAllUnprinted, 40063)                                                                \
  X(PrintDocumentSet, 40032)                                                                 \
  X(SendToLetterService, 40035)                                                              \
  X(PrintPreview, 40034)                                                                     \
  X(SendMailDocument, 40017)                                                                 \
  X(SendSmsDocument, 40018)                                                                  \
  /* "E&xtras" */                                                                            \
  X(DialPhone, 40082)                                                                        \
  X(DialMobile, 40083)                                                                       \
  X(OpenTemplate, 40115)                                                                     \
  X(OpenTemplateFromBackup, 40159)                                                           \
  X(SaveTemplate, 40116)                                                                     \
  X(DeleteTemplate, 40117)                                                                   \
  X(MailViaClient, 40112)                                                                    \
  X(HtmlMailPreview, 40125)                                                                  \
  X(PrintMessageText, 40111)                                                                 \
  X(ShowStreetMap, 40163)                                                                    \
  X(ShowDirectories, 40168)                                                                  \
  X(MessageToAllClients, 40126)                                                              \
  X(ToggleDocumentLock, 40127)                                                               \
  X(AutoCreateDocument, 40160)                                                               \
  /* "Produktliste": the item grid and the product input line */                             \
  X(GoToQuantity, 40007)                                                                     \
  X(GoToShortName, 40010)                                                                    \
  X(GoToDescription, 40011)                                                                  \
  X(GoToVat, 40012)                                                                          \
  X(GoToUnitPrice, 40013)                                                                    \
  X(MoveProductUp, 40086)                                                                    \
  X(MoveProductDown, 40087)                                                                  \
  X(ToggleProductListSize, 40088)                                                            \
  X(FitDescriptionColumn, 40129)                                                             \
  X(CalculateTotals, 40009)                                                                  \
  X(RemoveLineBreaks, 40130)                                                                 \
  X(AddVat, 40134)                                                                           \
  X(RemoveVat, 40135)                                                                        \
  X(DeleteProductLine, 40143)                                                                \
  X(CellUp, 40150)                                                                           \
  X(CellDown, 40149)                                                                         \
  X(CellLeft, 40151)                                                                         \
  X(CellRight, 40152)                                                                        \
  X(CellBackTab, 40153)                                                                      \
  X(ResetProductFields, 40022)                                                               \
  X(ToggleExtendedProductInput, 40154)                                                       \
  X(Salutation, 40110)                                                                       \
  X(EnterKey, 40051)                                                                         \
  X(FocusSelectionList, 40008)                                                               \
  /* "Aus&wahl": the overview's period, type filters and reports */                          \
  X(ChooseDisplayPeriod, 40084)                                                              \
  X(ChooseDisplayPeriodKey, 40085)                                                           \
  X(ShowInvoices, 1092)                                                                      \
  X(ShowDeliveryNotes, 1093)                                                                 \
  X(ShowOffers, 1094)                                                                        \
  X(ShowDunnings, 1095)                                                                      \
  X(ShowLetters, 1096)                                                                       \
  X(ShowSms, 1097)                                                                           \
  X(ShowEmails, 1098)                                                                        \
  X(ShowCustomerDocuments, 1099)                                                             \
  X(ShowAllDocumentTypes, 1101)                                                              \
  X(ShowEstimates, 1102)                                                                     \
  X(ShowProformas, 40156)                                                                    \
  X(ShowOrderConfirmations, 40123)                                                           \
  X(ShowReceipts, 40133)                                                                     \
  X(RefillOverview, 40023)                                                                   \
  X(SelectionPopup, 186)                                                                     \
  X(PrintPaidInvoiceOverview, 40096)                                                         \
  X(PrintInvoiceList, 40097)                                                                 \
  X(SaveInvoiceListCsv, 40098)                                                               \
  X(ReportTurnover, 40140)                                                                   \
  X(ReportTopCustomers, 40136)                                                               \
  X(ReportTopDebtors, 40137)                                                                 \
  X(ReportTopProducts, 40138)                                                                \
  X(ReportCustomerStatement, 40141)                                                          \
  X(ReportDayList, 40142)                                                                    \
  /* "&Tastenkombinationen" */                                                               \
  X(SaveDocument, 40118)                                                                     \
  X(DeleteDocuments, 40031)                                                                  \
  X(GenerateDunnings, 40040)                                                                 \
  /* Document types (popup 154 at the title, Alt+letter) */                                  \
  X(DocumentTypeMenu, 1058)                                                                  \
  X(TypeInvoice, 40039)                                                                      \
  X(TypeProforma, 40155)                                                                     \
  X(TypeOffer, 40043)                                                                        \
  X(TypeOrderConfirmation, 40103)                                                            \
  X(TypeDeliveryNote, 40044)                                                                 \
  X(TypeEstimate, 40045)                                                                     \
  X(TypeReceipt, 40132)                                                                      \
  X(TypeLetter, 40046)                                                                       \
  X(TypeEmail, 40047)                                                                        \
  X(TypeSms, 40042)                                                                          \
  X(TypeDunning1, 40060)                                                                     \
  X(TypeDunning2, 40061)                                                                     \
  X(TypeDunningManual, 40165)                                                                \
  /* "&Hilfe" and the online window (menu 172) */                                            \
  X(Help, 40093)                                                                             \
  X(HelpKey, 40095)                                                                          \
  X(ToggleOnlineWindow, 40066)                                                               \
  X(CheckNewVersion, 40070)                                                                  \
  X(CheckCurrent, 40071)                                                                     \
  X(StartUpdate, 40072)                                                                      \
  X(ShowUpdateInfo, 40105)                                                                   \
  X(UpdateFromServer, 40050)                                                                 \
  X(ShowAgreement, 40048)                                                                    \
  X(About, 40049)                                                                            \
  X(OnlineHide, 40101)                                                                       \
  X(OnlineForward, 40074)                                                                    \
  X(OnlineBack, 40075)                                                                       \
  X(OnlineGoTo, 40069)                                                                       \
  X(OnlineHomePage, 40067)                                                                   \
  X(OnlineMakerSite, 40076)                                                                  \
  X(OnlineLetterService, 40077)                                                              \
  X(OnlineSampleLetters, 40078)                                                              \
  X(OnlineUpdateInfo, 40106)                                                                 \
  X(OnlineHelp, 40094)

// Turns a row into a declaration: X(SaveDocument, 40118) becomes "inline constexpr int
// SaveDocument = 40118;", so code can write cmd::SaveDocument instead of the number. As a constant
// expression it can be a case label, and inline lets every source file that includes the header
// share one definition. The semicolon belongs to the macro because the rows of the list have no
// separator between them.
#define KALVO_COMMAND_CONSTANT(name, id) inline constexpr int name = id;
// The constants land directly in kalvo::cmd and not in an enum, so each row's name must be a valid
// identifier that differs from the other names declared there, CommandId and kCommandIds included.
// A name used twice fails here as a redefinition, whatever its number. They are plain ints: they
// pass without a cast wherever an int is wanted, but the compiler won't notice when some other
// number is passed in place of a command.
KALVO_COMMAND_IDS(KALVO_COMMAND_CONSTANT)
#undef KALVO_COMMAND_CONSTANT

struct CommandId {
  // An int, because many of the numbers are above 32767: a signed 16-bit field would turn 40065
  // into -25471 (40065 - 65536), and a comparison with the constant would fail. It stands before
  // the name because the table rows are filled by position, so swapping the two fields means
  // changing KALVO_COMMAND_ROW as well.
  int id;
  // Points to a string literal, so it is valid for the whole run and must not be freed or written
  // to. The text is the row's identifier as spelled in the list, such as "ReportDayList", without
  // the namespace, and it is not the menu's caption. Renaming a row changes this text together
  // with the constant, which matters to any code that compares or stores it.
  const char* name;
};

// The # makes a text of the name, so X(Exit, 57665) becomes {57665, "Exit"}, followed by a comma.
// The comma after the last row is allowed in a braced list, so no row needs special treatment. The
// helper macro is undefined right after its use, while KALVO_COMMAND_IDS stays defined: other code
// can expand the same list with a macro of its own, taking the name first and the number second.
#define KALVO_COMMAND_ROW(name, id) {id, #name},
// The length follows from the list, so nothing has to be counted by hand. The rows keep the order
// of the list, from {40001, "LoadProfile1"} to {40094, "OnlineHelp"}, and are not sorted by
// number: ShowInvoices with 1092 comes after ChooseDisplayPeriodKey with 40085. A search by number
// therefore has to walk the table, as a binary search would miss entries, and a row's index is no
// stable key because inserting a command moves those after it.
inline constexpr CommandId kCommandIds[] = {KALVO_COMMAND_IDS(KALVO_COMMAND_ROW)};
#undef KALVO_COMMAND_ROW

// Two commands on one number would run each other's handler.
constexpr bool CommandIdsDistinct() {
  // Compares every row with every other. The addresses are compared first because each row also
  // meets itself, where equal numbers mean nothing; without that test the very first pair would
  // already report a clash. If a new row took 40118, it would meet SaveDocument at a different
  // address with the same number, and the result would be false. The work grows with the square of
  // the list's length, but it is done by the compiler for the assertion below, not when the
  // program runs.
  for (const CommandId& a : kCommandIds)
    for (const CommandId& b : kCommandIds)
      if (&a != &b && a.id == b.id) return false;
  // Reached only when no two rows share a number. Names play no part in this answer, since a
  // repeated name has already failed among the constants.
  return true;
}
// Checked in every source file that includes the header, so a clash stops the build before any
// handler can be reached by the wrong number. The message does not say which rows collide; the one
// added or changed last is the place to look. Only the rows of this list are compared: a control
// id declared elsewhere can equal a command's number without being noticed here, so a new number
// has to be held against those ids by hand.
static_assert(CommandIdsDistinct(), "two commands share one id");

}  // namespace kalvo::cmd
