#pragma once
// The main dialog as the program starts it: a data folder seeded from the start data the build
// makes, the dialog's own start-up run in it, and the dialog's modal loop to work in.
#include <QDialog>
#include <QPoint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/frame/CKentoDlg.h"
#include "support/TestSupport.h"

class QScreen;

namespace kalvo::test {

class RunningWindow : public KalvoTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Makes the dialog on the screen (the primary one when none is given) and runs its start-up.
  CKentoDlg& Start(QScreen* screen = nullptr);
  CKentoDlg& Dlg() { return *dlg_; }

  // Runs the dialog's modal loop. Each step runs once the events of the one before have been
  // handled; a step that returns false is asked again a little later (bounded, then the run
  // fails). After the last step the loop ends through the close box. False when the loop ended
  // before every step had run or a step never got done.
  using Step = std::function<bool()>;
  bool RunSteps(std::vector<Step> steps);
  static Step Do(std::function<void()> action) {
    return [action] {
      action();
      return true;
    };
  }
  static Step Until(std::function<bool()> condition) { return condition; }
  // The next dialog that opens over the main window (modal or not) is handed to inside and
  // rejected afterwards when still open. Bounded: a dialog that never opens fails the test.
  void WhenDialogOpens(std::function<void(QDialog&)> inside);
  bool DialogOpened() const { return dialogOpened_; }

  // Steps that open the selected row's cell with Ctrl+goTo, replace its text by typed and end
  // the edit with Escape.
  void TypeIntoCell(std::vector<Step>& steps, Qt::Key goTo, std::string typed);
  void Click(int controlId, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  void Settle();
  // Until the overview shows the rows its refill asked for (bounded); false when it did not.
  bool Refilled();
  // A document of the type with one line for the recipient name, saved with F2 as the menu
  // reaches it.
  void SaveDocument(int type, const char* name);
  // The texts of the event log in the data folder, oldest first.
  std::vector<std::string> LogTexts();
  std::vector<std::string> Messages();

  std::unique_ptr<CKentoDlg> dlg_;
  bool loopRan_ = false;
  int runs_ = 0;
  bool dialogOpened_ = false;
};

}  // namespace kalvo::test
