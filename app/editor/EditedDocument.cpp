#include "app/editor/EditedDocument.h"

#include <iterator>

#include "app/editor/DocumentFields.h"
#include "core/DateHelpers.h"
#include "core/NumberText.h"
#include "core/TextHelpers.h"
#include "core/Vocabulary.h"
#include "core/config/ConfigValues.h"
#include "documents/DocumentRecord.h"
#include "documents/DocumentValues.h"
#include "platform/Files.h"

namespace kalvo {
namespace {

// The field keeps its text where both types read it alike: an e-mail's subject is a letter's.
bool SubjectMeansTheSame(int from, int to) {
  auto subject = [](int type) { return type == kEmail || type == kLetter; };
  return subject(from) && subject(to);
}

// A receipt and a reminder take their reference and term from the invoice they refer to.
bool RefersToInvoice(int type) { return type == kReceipt || type == kManualDunning; }

// These types are stored with a payment code of their own instead of the method chosen.
bool FixesPaymentCode(int type) { return type == kReceipt || type == kEmail || type == kSms; }

constexpr int kLetterPaymentOffset = 7700;

}  // namespace

bool EditedDocument::ChangeType(int type) {
  const ConditionValues start;
  const int from = m_type;
  m_type = type;
  if (from == type) return false;
  const bool clearSubject = !SubjectMeansTheSame(from, type);
  if (clearSubject) m_texts.subject.clear();
  ConditionValues& c = m_conditions;
  if (from == kLetter && c.paymentMethod >= kLetterPaymentOffset)
    c.paymentMethod -= kLetterPaymentOffset;
  if (FixesPaymentCode(from)) c.paymentMethod = start.paymentMethod;
  if (RefersToInvoice(from) && !RefersToInvoice(type)) {
    c.reference = m_recipient.addressReference;
    c.paymentTerm = start.paymentTerm;
  }
  // A negative skonto is the stored stage of a manual dunning letter, not a percentage.
  if (type != kManualDunning && LeadingInteger(c.skontoPercent) < 0)
    c.skontoPercent = start.skontoPercent;
  return clearSubject;
}

int EditedDocument::Number() const {
  return m_stored.id > 0 && m_type == m_stored.type ? m_stored.number : 0;
}

void EditedDocument::AttachSources(LinesSource lines, MessageSource message) {
  m_linesSource = std::move(lines);
  m_messageSource = std::move(message);
  m_linesCurrent = m_messageCurrent = false;
}

const GridRows& EditedDocument::Lines() const {
  if (!m_linesCurrent && m_linesSource) m_lines = m_linesSource();
  m_linesCurrent = true;
  return m_lines;
}

const std::string& EditedDocument::MessageText() const {
  if (!m_messageCurrent && m_messageSource) m_message = m_messageSource();
  m_messageCurrent = true;
  return m_message;
}

std::string EditedDocument::SentMessageText() const {
  const std::vector<std::string> lines = SplitLines(MessageText());
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) out += "\r\n";
    out += Trim(lines[i]);
  }
  return out;
}

void EditedDocument::LoadStored(const DocumentRecord& d) {
  m_type = d.STORNO ? kCancellationInvoice : d.DOCTYPE;
  m_stored = {d.ID, d.DOCNR, m_type, d.DOCDATUM, d.STORNO, d.MAHNUNG, d.MAHNDAT, d.AUSGABE,
              d.KOPIEVER, d.BEZAM};
  m_hasStoredContent = false;
  m_referred = {d.DOCTYPE, d.DOCNR, d.DOCDATUM};

  RecipientValues& r = m_recipient;
  r.customerNumber = LongToText(d.KUNDENNR);
  r.currentAddressId = int(d.KUNDENNR - Config().ODBCKUNDENNRADDITION);
  RecipientFromRecord(d, r);
  r.addressDate = d.SELDATUM;
  // What the address brings is not known here; a receipt's reference is its invoice's.
  r.addressReference = RefersToInvoice(d.DOCTYPE) ? std::string() : d.REFERENZ;

  ConditionValues& c = m_conditions;
  c.discountPercent = FormatNumber(d.RABATT, 2);
  c.skontoPercent = FormatNumber(d.SKONTO, 2);
  c.paymentMethod = d.BEZAHLTU;
  c.paymentTerm = LongToText(d.ZAHLUNGZ);
  c.itemRowLines = d.NUM1;
  ConditionsFromRecord(d, c);
  c.dispatchWay = d.VERSAND;
  if (d.GUELTIG != 0) c.validity = LongToText(d.GUELTIG);

  m_texts.date = FormatDateText(d.DOCDATUM, 0);
  if (d.DOCTYPE == kEmail || d.DOCTYPE == kLetter)
    m_texts.subject = d.AMERKUNG;
  else if (d.DOCTYPE == kReceipt)
    m_texts.subject = FormatAmount(d.EBETRAG, AmountDecimals);
  else
    m_texts.subject.clear();
}

void EditedDocument::KeepAsStored(const StoredIdentity& stored) {
  m_stored = stored;
  // Both kinds: the type may change to one that shows the other.
  m_storedLines = Content(false);
  m_storedText = Content(true);
  m_hasStoredContent = true;
}

void EditedDocument::ForgetStored() {
  m_stored = {};
  m_hasStoredContent = false;
}

bool EditedDocument::HoldsWork() const {
  if (IsTextDocumentType(m_type))
    return !Trim(MessageText()).empty() || (m_type != kSms && !Trim(m_texts.subject).empty());
  // The VAT rate and the line total fill themselves in: a row without any of these is empty.
  for (const std::vector<std::string>& row : Lines())
    for (size_t c : {0u, 1u, 2u, 4u})
      if (c < row.size() && !row[c].empty()) return true;
  return false;
}

// What a save would store as the document's content: the lines or the text its type shows, to
// whom, dated when and on which conditions (a payment way decides the slip). The type alone is
// none: the lines of a delivery note shown as an offer are stored.
std::string EditedDocument::Content(bool text) const {
  std::string out;
  if (text) {
    out = MessageText() + '\f' + m_texts.subject;
  } else {
    for (const std::vector<std::string>& row : Lines()) {
      for (const std::string& cell : row) out += cell + '\t';
      out += '\n';
    }
  }
  const RecipientValues& r = m_recipient;
  for (const std::string* s : {&r.recipient1, &r.recipient2, &r.recipient3, &r.street, &r.postcode,
                               &r.town, &r.email, &r.mobile})
    out += '\f' + *s;
  const ConditionValues& c = m_conditions;
  for (const std::string* s : {&c.discountPercent, &c.skontoPercent, &c.vatId, &c.reference,
                               &c.validity, &c.paymentTerm, &c.clerk, &m_texts.date})
    out += '\f' + *s;
  for (int n : {c.itemRowLines, c.paymentMethod, c.dispatchWay}) out += '\f' + std::to_string(n);
  return out;
}

bool EditedDocument::Changed() const {
  const bool text = IsTextDocumentType(m_type);
  return !m_hasStoredContent || Content(text) != (text ? m_storedText : m_storedLines);
}

bool EditedDocument::Unsaved() const { return HoldsWork() && Changed(); }

int EditedDocument::UnchangedStoredId() const {
  return m_stored.id > 0 && m_type == m_stored.type && !Changed() ? m_stored.id : 0;
}

}  // namespace kalvo
