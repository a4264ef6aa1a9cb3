#pragma once
// Dialog 100: the downloader's about box.
#include <QDialog>

namespace kalvoupd {

class CUpdateAboutDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CUpdateAboutDlg(QWidget* parent = nullptr);
};

}  // namespace kalvoupd
