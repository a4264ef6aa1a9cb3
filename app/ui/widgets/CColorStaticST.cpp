/*
 * Shows a label whose text and background each have a steady colour and a pair of blink colours.
 * One timer drives both blinks by flipping their phases between 0 and 1, and Apply writes the
 * colours now in effect into the palette.
 */
#include "app/ui/widgets/CColorStaticST.h"

#include <QApplication>
#include <QMetaObject>
#include <QPalette>
#include <QTimerEvent>

#include "core/ui/Colors.h"

namespace kalvo {
namespace {
unsigned SystemText() { return ToColorRef(QApplication::palette().color(QPalette::ButtonText)); }
unsigned SystemFace() { return ToColorRef(QApplication::palette().color(QPalette::Button)); }
}  // namespace

CColorStaticST::CColorStaticST(QWidget* parent) : QLabel(parent) {
  // Both blink colours start equal to the steady one, so a blink shows no change until its colours
  // are set.
  m_text = m_blinkText[0] = m_blinkText[1] = SystemText();
  m_background = m_blinkBk[0] = m_blinkBk[1] = SystemFace();
  // Without this the label would not paint the Window colour that Apply sets.
  setAutoFillBackground(true);
  Apply();
}

CColorStaticST::~CColorStaticST() {
  StartTextBlink(false, 0);
  StartBkBlink(false, 0);
}

void CColorStaticST::SetTextColor(long colour) {
  // The system colour is read at the time of the call; a later palette change is not followed.
  m_text = colour < 0 ? SystemText() : unsigned(colour);
  Apply();
}

void CColorStaticST::SetBkColor(long colour) {
  m_background = colour < 0 ? SystemFace() : unsigned(colour);
  Apply();
}

// Nothing is repainted here; new blink colours show at the next Apply, at the latest on the next
// tick of a running blink.
void CColorStaticST::SetBlinkTextColors(unsigned c1, unsigned c2) {
  m_blinkText[0] = c1;
  m_blinkText[1] = c2;
}

void CColorStaticST::SetBlinkBkColors(unsigned c1, unsigned c2) {
  m_blinkBk[0] = c1;
  m_blinkBk[1] = c2;
}

// Both blinks share the timer, so the latest speed counts for both: text started at speed 0 ticks
// every 2000 ms until a background blink at speed 2 makes it 500 ms for the two.
void CColorStaticST::Restart(int speed) {
  if (m_timerId) killTimer(m_timerId);
  m_timerId = 0;
  m_interval = 0;
  if (!m_textBlink && !m_bkBlink) return;
  m_interval = speed == 0 ? 2000 : speed == 1 ? 1000 : speed == 2 ? 500 : speed;
  m_timerId = startTimer(m_interval);
}

void CColorStaticST::StartTextBlink(bool on, int speed) {
  m_textBlink = on;
  // Phase 0 makes a restarted blink begin with its first colour, and keeps a stopped one from
  // raising the signal in OnTimer.
  m_textPhase = 0;
  Restart(speed);
  Apply();
}

void CColorStaticST::StartBkBlink(bool on, int speed) {
  m_bkBlink = on;
  m_bkPhase = 0;
  Restart(speed);
  Apply();
}

unsigned CColorStaticST::CurrentTextColor() const {
  return m_textBlink ? m_blinkText[m_textPhase] : m_text;
}
unsigned CColorStaticST::CurrentBkColor() const {
  return m_bkBlink ? m_blinkBk[m_bkPhase] : m_background;
}

void CColorStaticST::Apply() {
  QPalette p = palette();
  p.setColor(QPalette::WindowText, FromColorRef(CurrentTextColor()));
  p.setColor(QPalette::Window, FromColorRef(CurrentBkColor()));
  setPalette(p);
  update();
}

void CColorStaticST::OnTimer() {
  if (!m_textBlink && !m_bkBlink) return;
  if (m_textBlink) m_textPhase ^= 1;
  if (m_bkBlink) m_bkPhase ^= 1;
  Apply();
  // A running blink has just flipped, so phase 1 means it turned 1 on this tick. An object name
  // that is no number gives id 0.
  if (m_textPhase == 1 || m_bkPhase == 1) emit BlinkPhaseOn(objectName().toInt());
}

void CColorStaticST::timerEvent(QTimerEvent* event) {
  if (event->timerId() == m_timerId)
    OnTimer();
  else
    QLabel::timerEvent(event);
}

}  // namespace kalvo
