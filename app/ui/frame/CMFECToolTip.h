#pragma once
// Help tips drawn onto the main dialog beside the control under the mouse.
#include <QRect>
#include <QWidget>
#include <string>
#include <vector>

namespace kalvo {

struct ToolTipInfo {
  int controlId = 0;
  std::vector<std::string> lines;
  unsigned textColour = 0;
  unsigned backgroundColour = 0xDCFFFF;
};

// Where a tip of lineCount lines (longest longestLine characters) goes for a control rectangle
// inside a dialog rectangle; fontHeight is 14, or 12 when the tip had to shrink. The tip is never
// narrower than the widest of measuredLines in its font (none: the character count alone).
struct TipPlacement {
  QRect rect;
  int fontHeight = 14;
};
TipPlacement PlaceTip(const QRect& dialog, const QRect& control, int lineCount, int longestLine,
                      const std::vector<std::string>& measuredLines = {});

class CMFECToolTip : public QWidget {
  Q_OBJECT
 public:
  explicit CMFECToolTip(QWidget* parent = nullptr);
  void SetParentDialog(QWidget* dialog);
  int AddControlInfo(int controlId, const std::vector<std::string>& lines,
                     unsigned background = 0xDCFFFF, unsigned text = 0);
  const ToolTipInfo* FindControlInfo(int controlId);
  void ShowTipFor(int controlId);
  void HideTip(int controlId = 0);
  // The dialog's mouse filter calls this while tips are on; documentType decides the subject field.
  void CheckMouseOver(const QPoint& dialogPoint, int documentType);
  int CurrentControl() const { return m_current; }
  bool TipShown() const { return isVisible(); }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  void ShowTip(const ToolTipInfo& info);
  QWidget* Control(int id) const;
  QWidget* m_dialog = nullptr;
  std::vector<ToolTipInfo> m_infos;
  int m_current = 0;
  int m_fontHeight = 14;
  const ToolTipInfo* m_shown = nullptr;
};

}  // namespace kalvo
