#pragma once
// Keyboard and screen reader in a dialog placed by coordinates: Tab walks the controls as they
// are read on the screen, and a label names the field it stands before (or above), as its buddy.
#include <QWidget>

namespace kalvo {

// Both below, for a dialog whose controls stand where they are shown (its layouts are activated
// here). Each page of a stacked or tab widget is walked on its own, in the place it stands.
void FollowTheScreen(QWidget* dialog);

// Tab walks the controls in reading order (rows top to bottom, each left to right); the buttons
// that close the dialog (OK and Abbrechen, ids 1 and 2) come after the controls they close on.
// Not for sheets of two columns read one after the other: their creation order is theirs.
void OrderTabByScreen(QWidget* dialog);

// A label names the field it stands before on its line, else the one right under it, as its
// buddy; a label already tied to a field keeps it.
void TieLabelsToFields(QWidget* dialog);

}  // namespace kalvo
