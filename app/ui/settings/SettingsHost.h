#pragma once
// What the settings command needs of the main window: the window the sheet opens over, its item
// grid's lines and columns, its title, its overview's selection and its lists' layout.
#include <string>
#include <vector>

class QWidget;

namespace kalvo {

class SettingsHost {
 public:
  virtual ~SettingsHost() = default;
  virtual QWidget* Window() = 0;
  // The grid's lines as typed, cell texts row by row; and lines put back into the grid.
  virtual std::vector<std::vector<std::string>> GridLines() const = 0;
  virtual void PutGridLines(const std::vector<std::vector<std::string>>& lines) = 0;
  // The grid's columns set up again: a dunning letter's set, or the documents' set.
  virtual void SetupGridColumns(bool dunningLetter) = 0;
  virtual void PostCommand(int commandId) = 0;
  // The title of the profile, and the overview refilled.
  virtual void UpdateTitle(int profile) = 0;
  // The stored document the overview has selected, 0 for none.
  virtual int SelectedDocument() const = 0;
  // The overview's row of the stored document selected without loading it again; nothing when
  // the overview has no such row.
  virtual void SelectOverviewDocument(int documentId) = 0;
  virtual void ShowConditionsLine() = 0;
  // The lists' fonts and the grid's layout measured again, the totals summed again.
  virtual void RefreshListLayout() = 0;
};

}  // namespace kalvo
