#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

#include "platform/runtime/Component.h"

class QWidget;

namespace Zelvat {

class UIController;

// Keeps the window's title naming the app and, while the editor or the clock shows one, the tournament:
// the task bar and the window list then tell which tournament a window holds. The name changes in place
// (the editor, the host's messages) and panels open on clicks and messages, so the title is looked at
// after every frame and whenever the event loop has handled its events, and written only on a change.
class WindowTitle : public QObject, public Component {
    Q_OBJECT
public:
    // `panels`: the window's panel manager.
    WindowTitle(QWidget* window, UIController* panels);

    // "Spring cup — Zelvat", or the app's name alone without a tournament. An empty name reads as an
    // unnamed tournament.
    static QString For(const std::optional<QString>& tournamentName);
    // The name of the tournament open in the editor or the clock, if one is.
    std::optional<QString> OpenTournamentName() const;

    // While enabled: from the window's start until the app shuts down.
    void Refresh();

protected:
    void Start() override { Refresh(); }
    void Update(float deltaTime) override {
        (void)deltaTime;
        Refresh();
    }

private:
    QWidget* _window;
    QPointer<UIController> _panels;
};

}  // namespace Zelvat
