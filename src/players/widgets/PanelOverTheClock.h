#pragma once

#include <QString>

#include "ui/widgets/UIDialog.h"

namespace Zelvat {

// A panel opened over the running clock (the players, find your seat): it goes when the clock goes, and
// Escape, as its back button does, returns to the clock underneath.
class PanelOverTheClock : public UIDialog {
    Q_OBJECT
public:
    void OnBackClicked();

protected:
    PanelOverTheClock(QString name, QWidget* parent);
    void Update(float deltaTime) override;

private:
    QString _name;
};

}  // namespace Zelvat
