// Commands of the main dialog's editor: dialling the recipient, the date field's calendar and
// the recipient reset.
#include <QPoint>
#include <cstdio>

#include "app/ui/CKentoDlg.h"
#include "app/ui/CMyDatum.h"
#include "core/DateHelpers.h"
#include "core/DesktopHandOff.h"
#include "core/PhoneNumbers.h"
#include "core/TextHelpers.h"

namespace kalvo {
namespace {

// The number is normalised first, and the status line announces the call before the desktop gets
// it. A number of at most one character ends here silently, with neither status text nor hand-off.
void Dial(CKentoDlg& d, const std::string& number, const char* comment) {
  d.UpdateData(true);
  if (number.size() <= 1) return;
  std::string prepared = NormalizePhoneNumber(number, 0);
  // A longer text is cut to 511 characters, which touches the status line alone; the tel: address
  // is built from the full string.
  char buf[512];
  std::snprintf(buf, sizeof buf, "%s Nummer wird gewählt", prepared.c_str());
  d.ShowStatus(buf, 0);
  // The desktop's telephony takes a tel: address; the brackets are not part of it.
  std::string tel = "tel:" + ReplaceAll(ReplaceAll(prepared, "(", ""), ")", "");
  (void)comment;
  OpenAddressWithDesktop(tel, "Es ist nicht möglich diese Nummer zu wählen!",
                         "Bitte richten Sie am Desktop ein Telefonieprogramm für tel:-Adressen "
                         "ein.");
}

}  // namespace

void CKentoDlg::OnDialPhone() { Dial(*this, Recipient().Values().m_strPhone, "Telefonnummer"); }
void CKentoDlg::OnDialMobile() { Dial(*this, Recipient().Values().m_strMobile, "Handy Nummer"); }

void CKentoDlg::OnDateFieldFocus() {
  UpdateData(true);
  // exec() runs its own event loop, so the date field can take the focus again while the calendar
  // is up; the flag keeps a second calendar from opening.
  if (m_dateDialogOpen) return;
  m_dateDialogOpen = true;
  CMyDatum dlg(this);
  dlg.m_nDate = ParseDateText(Texts().m_strDate);
  dlg.m_position = Control(idc::Date)->mapToGlobal(QPoint(0, 0));
  if (dlg.exec() == QDialog::Accepted) {
    SetText(&WindowTexts::m_strDate, FormatDateText(dlg.m_nDate, 0));
    UpdateData(false);
  }
  // The focus leaves the date field while the flag is still set, so a focus event during the
  // closing cannot open the calendar again.
  Control(idc::Search)->setFocus();
  m_dateDialogOpen = false;
}

void CKentoDlg::OnResetAddressFields() {
  SetText(&WindowTexts::m_strSearch, "");
  SetText(&WindowTexts::m_strDocumentNumber, "");
  Recipient().Clear();
  // Read after Clear(), so the caption follows the emptied recipient and not the previous one.
  SetRecipientCaption(Recipient().Values().m_strCustomerNumber);
  Conditions().Set(&ConditionValues::m_strVatId, {});
  Conditions().Set(&ConditionValues::m_strReference, {});
  int date, time;
  GetNowDateTime(date, time);
  SetText(&WindowTexts::m_strDate, FormatDateText(date, 0));
  Recipient().FillCountryCombo();
  Control(idc::Recipient1)->setFocus();
  UpdateData(false);
}

}  // namespace kalvo
