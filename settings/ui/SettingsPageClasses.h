#pragma once
// The eleven pages of the settings sheet, one class each as the sheet adds them; each is the
// page pattern on its own rows.
#include "settings/ui/SettingsPageWidget.h"

namespace kalvo {

class CAbsender : public SettingsPageWidget {
 public:
  explicit CAbsender(QWidget* parent = nullptr);
};

class CDoku : public SettingsPageWidget {
 public:
  explicit CDoku(QWidget* parent = nullptr);
};

class CRechnung : public SettingsPageWidget {
 public:
  explicit CRechnung(QWidget* parent = nullptr);
};

class CErlagschein : public SettingsPageWidget {
 public:
  explicit CErlagschein(QWidget* parent = nullptr);
};

class Quittung : public SettingsPageWidget {
 public:
  explicit Quittung(QWidget* parent = nullptr);
};

class CMahnung : public SettingsPageWidget {
 public:
  explicit CMahnung(QWidget* parent = nullptr);
};

class CSystem : public SettingsPageWidget {
 public:
  explicit CSystem(QWidget* parent = nullptr);
};

class CSms : public SettingsPageWidget {
 public:
  explicit CSms(QWidget* parent = nullptr);
};

class CAdressen : public SettingsPageWidget {
 public:
  explicit CAdressen(QWidget* parent = nullptr);
};

class CProdukte : public SettingsPageWidget {
 public:
  explicit CProdukte(QWidget* parent = nullptr);
};

class CUebersicht : public SettingsPageWidget {
 public:
  explicit CUebersicht(QWidget* parent = nullptr);
};

// The page of a tab index, in the order of SettingsPages().
SettingsPageWidget* CreateSettingsPage(int index, QWidget* parent);

}  // namespace kalvo
