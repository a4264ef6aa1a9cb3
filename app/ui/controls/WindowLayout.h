#pragma once
// The main window's arrangements as a part of it: the panels by document type, the compact
// view, the growing message editor, the tips area and the two hints over empty lists. The
// controls are the window's; the part moves and shows them and keeps what it needs to give
// the room back exactly.
#include <QRect>

#include "app/editor/EditedDocument.h"
#include "app/ui/controls/MainDialogIds.h"
#include "app/ui/controls/WindowControls.h"

class QTableWidget;
class QWidget;

namespace kalvo {

class WindowLayout {
 public:
  WindowLayout(const WindowControls& controls, const EditedDocument& document)
      : m_controls(controls), m_document(document) {}

  // --- panels by document type ---
  void ShowGridPanel(bool show);
  void ShowSmsPanel(bool show);
  void ShowEmailPanel(bool show);
  void ShowLetterPanel(bool show);
  void ShowReceiptPanel(bool show);

  // --- the compact view and the message editor ---
  // The address block, the document buttons and the type pictures hidden, the grid moved up.
  void LayoutMainView(bool compact);
  bool CompactLayout() const { return m_compactLayout; }
  // The message editor grown over the overview, or back in its place.
  void LayoutMessageEditor(bool enlarge);
  bool MessageEditorEnlarged() const { return m_messageEnlarged.on; }
  // The width of the message text in the list font; 0 (unmeasured): a grown editor fills its
  // group.
  void SetMessageWidth(int width) { m_messageWidth = width; }

  // --- tips and hints ---
  // The tips switch: the tips area, the tooltips and the hints follow it.
  bool TipsShown() const { return m_showTips; }
  void SetTipsShown(bool on) { m_showTips = on; }
  void ShowTipsPanel(bool show);
  void ShowGridHint(bool show);
  bool GridHintShown() const { return m_gridHintShown; }
  void ShowOverviewHint(bool show);
  bool OverviewHintShown() const { return m_overviewHintShown; }
  // The switches into the profile's value table.
  static void StoreTipsSwitch(int on);
  static void StoreHintsSwitch(int on);

  // The available height of the screen the window opened on, at least 600.
  int MaxWindowHeight() const { return m_maxWindowHeight; }
  void SetMaxWindowHeight(int height) { m_maxWindowHeight = height; }

 private:
  enum class Panel { Sms, Email, Letter, Receipt };
  void PlaceMessagePanel(Panel panel);
  QWidget* Control(int id) const { return m_controls.Control(id); }
  QTableWidget* Grid() const;
  QWidget* Overview() const { return Control(idc::OverviewList); }
  void SetVisible(std::initializer_list<int> ids, bool show) const;

  const WindowControls& m_controls;

  const EditedDocument& m_document;
  bool m_compactLayout = false;
  bool m_showTips = false;
  bool m_gridHintShown = false, m_overviewHintShown = false;
  int m_maxWindowHeight = 600;
  int m_messageWidth = 0;
  // The grown message editor and what it covered.
  struct MessageEditorGrowth {
    bool on = false;
    QRect list, group, editor;
  } m_messageEnlarged;
  unsigned m_savedTipsText = 0, m_savedTipsBk = 0;
  bool m_tipsColoursSaved = false;
};

}  // namespace kalvo
