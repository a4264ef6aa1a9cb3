#include "settings/ui/SettingsSheet.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "settings/SettingsPages.h"
#include "settings/ui/DialogButtons.h"
#include "settings/ui/SettingsPageClasses.h"

namespace kalvo {

SettingsSheet::SettingsSheet(QWidget* parent, int startPage) : QDialog(parent) {
  setWindowTitle("Einstellungen");
  auto* layout = new QVBoxLayout(this);
  tabs_ = new QTabWidget(this);
  layout->addWidget(tabs_);
  const int count = int(SettingsPages().size());
  for (int i = 0; i < count; ++i) {
    SettingsPageWidget* page = CreateSettingsPage(i, tabs_);
    pages_.push_back(page);
    tabs_->addTab(page, QString::fromUtf8(page->Spec().caption));
  }
  startPage_ = startPage >= 0 && startPage < count ? startPage : 0;
  auto* buttons = new QHBoxLayout;
  auto [ok, cancel] = AddOkCancel(this, buttons);
  // The buttons take no focus: leaving a field for them must not run the field's check.
  ok->setFocusPolicy(Qt::NoFocus);
  cancel->setFocusPolicy(Qt::NoFocus);
  layout->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) { ShowPage(index); });
}

SettingsSheet::~SettingsSheet() = default;

SettingsPageWidget* SettingsSheet::Page(int index) const {
  return index >= 0 && size_t(index) < pages_.size() ? pages_[size_t(index)] : nullptr;
}

void SettingsSheet::ShowPage(int index) {
  SettingsPageWidget* page = Page(index);
  if (page && !page->Opened()) page->OnInitDialog();
}

int SettingsSheet::exec() {
  tabs_->blockSignals(true);
  tabs_->setCurrentIndex(startPage_);
  tabs_->blockSignals(false);
  ShowPage(startPage_);
  return QDialog::exec();
}

void SettingsSheet::accept() {
  for (SettingsPageWidget* page : pages_) page->SetClosing(true);
  for (SettingsPageWidget* page : pages_)
    if (page->Opened()) page->OnApply();
  QDialog::accept();
}

void SettingsSheet::done(int result) {
  for (SettingsPageWidget* page : pages_) page->SetClosing(true);
  QDialog::done(result);
}

}  // namespace kalvo
