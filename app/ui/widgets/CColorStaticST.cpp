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
  text_ = blinkText_[0] = blinkText_[1] = SystemText();
  background_ = blinkBk_[0] = blinkBk_[1] = SystemFace();
  setAutoFillBackground(true);
  Apply();
}

CColorStaticST::~CColorStaticST() {
  StartTextBlink(false, 0);
  StartBkBlink(false, 0);
}

void CColorStaticST::SetTextColor(long colour) {
  text_ = colour < 0 ? SystemText() : unsigned(colour);
  Apply();
}

void CColorStaticST::SetBkColor(long colour) {
  background_ = colour < 0 ? SystemFace() : unsigned(colour);
  Apply();
}

void CColorStaticST::SetBlinkTextColors(unsigned c1, unsigned c2) {
  blinkText_[0] = c1;
  blinkText_[1] = c2;
}

void CColorStaticST::SetBlinkBkColors(unsigned c1, unsigned c2) {
  blinkBk_[0] = c1;
  blinkBk_[1] = c2;
}

void CColorStaticST::Restart(int speed) {
  if (timerId_) killTimer(timerId_);
  timerId_ = 0;
  interval_ = 0;
  if (!textBlink_ && !bkBlink_) return;
  interval_ = speed == 0 ? 2000 : speed == 1 ? 1000 : speed == 2 ? 500 : speed;
  timerId_ = startTimer(interval_);
}

void CColorStaticST::StartTextBlink(bool on, int speed) {
  textBlink_ = on;
  textPhase_ = 0;
  Restart(speed);
  Apply();
}

void CColorStaticST::StartBkBlink(bool on, int speed) {
  bkBlink_ = on;
  bkPhase_ = 0;
  Restart(speed);
  Apply();
}

unsigned CColorStaticST::CurrentTextColor() const { return textBlink_ ? blinkText_[textPhase_] : text_; }
unsigned CColorStaticST::CurrentBkColor() const { return bkBlink_ ? blinkBk_[bkPhase_] : background_; }

void CColorStaticST::Apply() {
  QPalette p = palette();
  p.setColor(QPalette::WindowText, FromColorRef(CurrentTextColor()));
  p.setColor(QPalette::Window, FromColorRef(CurrentBkColor()));
  setPalette(p);
  update();
}

void CColorStaticST::OnTimer() {
  if (!textBlink_ && !bkBlink_) return;
  if (textBlink_) textPhase_ ^= 1;
  if (bkBlink_) bkPhase_ ^= 1;
  Apply();
  if (textPhase_ == 1 || bkPhase_ == 1) emit BlinkPhaseOn(objectName().toInt());
}

void CColorStaticST::timerEvent(QTimerEvent* event) {
  if (event->timerId() == timerId_)
    OnTimer();
  else
    QLabel::timerEvent(event);
}

}  // namespace kalvo
