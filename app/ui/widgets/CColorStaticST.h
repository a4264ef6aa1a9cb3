#pragma once
// A static text with its own text and background colours, each of which can blink.
#include <QLabel>

namespace kalvo {

class CColorStaticST : public QLabel {
  Q_OBJECT
 public:
  explicit CColorStaticST(QWidget* parent = nullptr);
  ~CColorStaticST() override;

  // -1 selects the system's button text / button face colour. Colours are 0x00BBGGRR.
  void SetTextColor(long colour);
  unsigned GetTextColor() const { return m_text; }
  void SetBkColor(long colour);
  unsigned GetBkColor() const { return m_background; }
  void SetBlinkTextColors(unsigned c1, unsigned c2);
  void SetBlinkBkColors(unsigned c1, unsigned c2);
  // speed 0: 2000 ms, 1: 1000 ms, 2: 500 ms, any other value: milliseconds.
  void StartTextBlink(bool on, int speed);
  void StartBkBlink(bool on, int speed);
  int TimerInterval() const { return m_interval; }
  // Colours in effect now (blink phase applied).
  unsigned CurrentTextColor() const;
  unsigned CurrentBkColor() const;
  void OnTimer();

 signals:
  // Whenever a blink phase turns 1, with the control's id; connected queued, it arrives as a
  // posted notice.
  void BlinkPhaseOn(int id);

 private:
  void Restart(int speed);
  void Apply();
  unsigned m_text, m_background;
  unsigned m_blinkText[2], m_blinkBk[2];
  bool m_textBlink = false, m_bkBlink = false;
  int m_textPhase = 0, m_bkPhase = 0;
  int m_timerId = 0;
  int m_interval = 0;

 protected:
  void timerEvent(QTimerEvent* event) override;
};

}  // namespace kalvo
