#pragma once

#include <QObject>

#include "core/SingletonComponent.h"
#include "model/Settings.h"

namespace Zelvat {

// The root of the app: its start-up (localization, the first panel, the appearance settings, the
// permanent events, the screen kept awake) and the settings in force for the rest of the process.
class GameController : public QObject, public SingletonComponent<GameController> {
    Q_OBJECT
public:
    GameController() : SingletonComponent(this) {}

    // The entry point, called once after the layout has been built and woken.
    static void Main();

    // Panels and the background read and change the fields in place.
    Settings& CurrentSettings() { return _currentSettings; }
    // A failed save is shown to the user; the settings stay in force.
    void SaveSettings();
    void ReloadSettings();

protected:
    void Init() override;

private:
    void LoadSettings();
    Settings _currentSettings;
};

}  // namespace Zelvat
