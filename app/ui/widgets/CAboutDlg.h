#pragma once
#include <QDialog>

namespace kalvo {

// The about box: program name and version, and a button to the product's web site.
class CAboutDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CAboutDlg(QWidget* parent = nullptr);
};

}  // namespace kalvo
