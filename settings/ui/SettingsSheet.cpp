/*
 * Shows the settings pages as tabs of one modal dialog and has them write their values on OK. The
 * constructor creates every page but fills none; ShowPage initialises a page the first time its
 * tab comes up. exec picks the start tab, fills that page and only then fits the window to the
 * screen. Each way of closing marks the pages as closing, so that lost focus no longer starts
 * field checks.
 */
#include "settings/ui/SettingsSheet.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

#include "settings/SettingsPages.h"
#include "settings/ui/DialogButtons.h"
#include "settings/ui/SettingsPageClasses.h"
#include "core/ui/ScreenOrder.h"

namespace kalvo {
namespace {

// A page that scrolls where the screen is too small for it, and asks for its whole size where
// there is room.
class PageScroll : public QScrollArea {
 public:
  explicit PageScroll(QWidget* parent) : QScrollArea(parent) {
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
  }
  // Asks for the page's full size, as the scroll area's own hint is capped. A hint of 600 x 400
  // and a minimum of 640 x 380 give 640 x 400, plus the frame on both sides.
  QSize sizeHint() const override {
    if (!widget()) return QScrollArea::sizeHint();
    const int f = 2 * frameWidth();
    return widget()->sizeHint().expandedTo(widget()->minimumSizeHint()) + QSize(f, f);
  }
};

}  // namespace

SettingsSheet::SettingsSheet(QWidget* parent, int startPage) : QDialog(parent) {
  setWindowTitle("Einstellungen");
  auto* layout = new QVBoxLayout(this);
  m_tabs = new QTabWidget(this);
  layout->addWidget(m_tabs);
  const int count = int(SettingsPages().size());
  for (int i = 0; i < count; ++i) {
    auto* scroll = new PageScroll(m_tabs);
    SettingsPageWidget* page = CreateSettingsPage(i, scroll);
    scroll->setWidget(page);
    m_pages.push_back(page);
    m_tabs->addTab(scroll, QString::fromUtf8(page->Spec().caption));
  }
  // With eleven pages 10 is kept, while 11 or -1 falls back to 0.
  m_startPage = startPage >= 0 && startPage < count ? startPage : 0;
  auto* buttons = new QHBoxLayout;
  auto [ok, cancel] = AddOkCancel(this, buttons);
  // The buttons take no focus: leaving a field for them must not run the field's check.
  ok->setFocusPolicy(Qt::NoFocus);
  cancel->setFocusPolicy(Qt::NoFocus);
  layout->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // Connected after the tabs were added, so adding the first one does not initialise its page yet.
  connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) { ShowPage(index); });
  TieLabelsToFields(this);
}

SettingsSheet::~SettingsSheet() = default;

SettingsPageWidget* SettingsSheet::Page(int index) const {
  return index >= 0 && size_t(index) < m_pages.size() ? m_pages[size_t(index)] : nullptr;
}

void SettingsSheet::ShowPage(int index) {
  SettingsPageWidget* page = Page(index);
  if (page && !page->Opened()) page->OnInitDialog();
}

int SettingsSheet::exec() {
  m_tabs->blockSignals(true);
  m_tabs->setCurrentIndex(m_startPage);
  m_tabs->blockSignals(false);
  // Called directly because the signal was blocked. It precedes the fitting, since filling and
  // hiding controls changes the size the page asks for.
  ShowPage(m_startPage);
  FitIntoScreen();
  return QDialog::exec();
}

void SettingsSheet::FitIntoScreen() {
  QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen();
  if (!screen) return;
  // The frame is the one the window system gave the main window; this one has none yet.
  QMargins frame;
  if (parentWidget() && parentWidget()->window()->windowHandle())
    frame = parentWidget()->window()->windowHandle()->frameMargins();
  const QRect avail = screen->availableGeometry().marginsRemoved(frame);
  const QSize size = sizeHint().boundedTo(avail.size());
  QRect placed(QPoint(), size);
  placed.moveCenter(parentWidget() ? parentWidget()->window()->geometry().center() : avail.center());
  // QRect::right() is left + width - 1, hence the + 1: in a width of 1000 from 0, a 600 wide
  // window may start at 400 at most. The size was bounded before, so the upper limit is not below
  // the lower one.
  placed.moveLeft(std::clamp(placed.left(), avail.left(), avail.right() - size.width() + 1));
  placed.moveTop(std::clamp(placed.top(), avail.top(), avail.bottom() - size.height() + 1));
  setGeometry(placed);
}

void SettingsSheet::accept() {
  // All pages are marked before the first one applies, as its messages can move the focus.
  for (SettingsPageWidget* page : m_pages) page->SetClosing(true);
  for (SettingsPageWidget* page : m_pages)
    if (page->Opened()) page->OnApply();
  QDialog::accept();
}

// QDialog's accept and reject both end here, so Cancel and Escape mark the pages too.
void SettingsSheet::done(int result) {
  for (SettingsPageWidget* page : m_pages) page->SetClosing(true);
  QDialog::done(result);
}

}  // namespace kalvo
