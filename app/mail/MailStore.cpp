/*
 * Finds the document copies still waiting to be mailed, asks whether to send them and reports how
 * many went out. OfferUnsentCopies runs the whole path: load, question, sending. The store
 * supplies the rows and does the sending, while the configuration decides which documents count.
 */
#include "app/mail/MailStore.h"

#include <cstdio>

#include "core/MessageBox.h"
#include "core/config/ConfigValues.h"
#include "platform/Clock.h"

namespace kalvo {

std::vector<UnsentCopy> LoadUnsentCopies(MailStore& store) {
  int today = Clock::Now().Date();
  const ConfigValues& c = Config();
  // The limit applies to the rows read, before the selection below, so fewer copies than the limit
  // may come back.
  std::vector<StoredCopyRow> rows =
      store.UnsentCopyRows(UnsentCopiesCondition(today), c.MAXDOKUSANZEIGEN);
  return SelectUnsentCopies(rows, today, c.KOPIEREDOKUMENTE, c.MAHNSTUFE);
}

std::string SendCopiesQuestion(int count) {
  char buf[256];
  std::snprintf(buf, sizeof buf,
                "Möchten Sie wirklich alle %d noch nicht versendeten Kopien Ihrer Dokumente via "
                "E-Mail versenden?",
                count);
  return buf;
}

void SendUnsentCopies(const std::vector<UnsentCopy>& copies, MailStore& store,
                      const std::function<void()>& sent) {
  const int count =
      SendDocumentCopies(copies, store, Config().KOPIEREDOKUMENTE, Config().MAHNSTUFE);
  // Runs before the closing message, and also when no copy went out.
  sent();
  // The number of copies that went out, not of those listed: a failed one is offered again.
  char buf[128];
  std::snprintf(buf, sizeof buf, "%d Dokument(e) wurden kopiert und via E-Mail versendet.", count);
  ShowMessage(buf);
}

void OfferUnsentCopies(MailStore& store, const std::function<void()>& sent) {
  // Checked first, so the store is not queried when copies are switched off or have no address.
  if (Config().KOPIEREDOKUMENTE == 0 || Config().KOPIEEMAIL.empty()) return;
  const std::vector<UnsentCopy> copies = LoadUnsentCopies(store);
  if (copies.empty()) return;
  if (ShowMessage(SendCopiesQuestion(int(copies.size())), MessageButtons::YesNo) ==
      DialogResult::Yes)
    SendUnsentCopies(copies, store, sent);
}

}  // namespace kalvo
