#pragma once
// The document being edited, with one owner: its type, what it is stored as (nothing for a new
// one), its recipient, conditions, lines and texts, and whether it differs from what is stored.
// The window's widgets show it and write into it; loading a stored document replaces it whole;
// the save, the preview, printing, mail and the change command read it.
#include <functional>
#include <string>
#include <vector>

#include "app/editor/ConditionValues.h"
#include "app/editor/RecipientValues.h"

namespace kalvo {

struct DocumentRecord;

// The item grid's rows, the texts of columns 1 to 7 as the cells hold them.
using GridRows = std::vector<std::vector<std::string>>;

// The document's own texts outside the recipient block and the grid.
struct DocumentTexts {
  std::string date;     // the date edit
  std::string subject;  // the subject of an e-mail or letter, the amount of a receipt
};

// What the document is stored as. A new document has none of it.
struct StoredIdentity {
  int id = 0;      // the header row
  int number = 0;  // DOCNR
  int type = 0;    // the type it is stored as
  int date = 0;    // DOCDATUM
  // What only the store sets, carried into the record the preview draws.
  int STORNO = 0, MAHNUNG = 0, MAHNDAT = 0, AUSGABE = 0, KOPIEVER = 0, BEZAM = 0;
};

// The stored document loaded last: the invoice a receipt or a manual dunning letter refers to,
// what the conditions dialog offers as reference.
struct ReferredDocument {
  int type = 0;
  int number = 0;
  int date = 0;
};

class EditedDocument {
 public:
  // --- what it is ---
  int Type() const { return m_type; }
  // The document becomes one of another type. Recipient, lines, date and the conditions chosen
  // carry over (an offer becomes an invoice); what only the type it leaves gave it does not: a
  // receipt's amount, the reference and term a receipt or reminder took from its invoice, the
  // payment code a letter, e-mail, SMS or receipt was stored with. Those go back to where a new
  // document starts. True when the subject field lost its text.
  bool ChangeType(int type);
  // The type alone, while a batch or a template acts on the document as another type.
  void SetActingType(int type) { m_type = type; }

  // What it is stored as; all 0 for a document never stored.
  const StoredIdentity& Stored() const { return m_stored; }
  int StoredId() const { return m_stored.id; }
  // The number it carries on paper: its stored number while it keeps its stored type; none (0)
  // for a new document or one that a save would number anew.
  int Number() const;

  RecipientValues& Recipient() { return m_recipient; }
  const RecipientValues& Recipient() const { return m_recipient; }
  ConditionValues& Conditions() { return m_conditions; }
  const ConditionValues& Conditions() const { return m_conditions; }
  DocumentTexts& Texts() { return m_texts; }
  const DocumentTexts& Texts() const { return m_texts; }

  // The grid's rows and the message text live in their widgets while they are edited: a widget
  // tells when it changed (MarkLinesChanged, MarkMessageChanged) and the document takes its
  // content from it the next time it is read.
  using LinesSource = std::function<GridRows()>;
  using MessageSource = std::function<std::string()>;
  void AttachSources(LinesSource lines, MessageSource message);
  void MarkLinesChanged() { m_linesCurrent = false; }
  void MarkMessageChanged() { m_messageCurrent = false; }
  const GridRows& Lines() const;
  // The message editor's text, lines ended by LF.
  const std::string& MessageText() const;
  // The message as it is sent: lines joined by CRLF, each without its outer blanks.
  std::string SentMessageText() const;

  const ReferredDocument& Referred() const { return m_referred; }
  // A stored document was loaded for its output: a receipt or reminder written next refers to it.
  void NoteLoaded(const ReferredDocument& loaded) { m_referred = loaded; }

  // --- its life ---
  // A stored document takes the editor's place: identity, type, recipient, conditions and date
  // from the record (the lines and the text are the widgets', filled by the caller).
  void LoadStored(const DocumentRecord& record);
  // The editor's content is now what is stored under that identity.
  void KeepAsStored(const StoredIdentity& stored);
  // The stored document is gone (deleted): what the editor shows is a new document.
  void ForgetStored();

  // Lines or text of the kind the type shows (an invoice's hidden message text is none).
  bool HoldsWork() const;
  // Work that differs from what is stored under its identity (or anything, when new).
  bool Unsaved() const;
  // The header row while the editor shows it unchanged, else 0.
  int UnchangedStoredId() const;

 private:
  // The lines, or the text, with the recipient.
  std::string Content(bool text) const;
  // Its content of the kind its type shows is not what was stored or loaded.
  bool Changed() const;

  int m_type = 0;
  StoredIdentity m_stored;
  RecipientValues m_recipient;
  ConditionValues m_conditions;
  DocumentTexts m_texts;
  ReferredDocument m_referred;
  LinesSource m_linesSource;
  MessageSource m_messageSource;
  mutable GridRows m_lines;
  mutable std::string m_message;
  mutable bool m_linesCurrent = true;
  mutable bool m_messageCurrent = true;
  // Content() of either kind when it was last stored or loaded.
  std::string m_storedLines, m_storedText;
  bool m_hasStoredContent = false;
};

}  // namespace kalvo
