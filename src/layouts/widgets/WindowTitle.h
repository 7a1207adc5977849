#pragma once

#include <QObject>
#include <QString>
#include <optional>

#include "platform/Component.h"

class QWidget;

namespace Zelvat {

// Keeps the window's title naming the app and, while the editor or the clock shows one, the tournament:
// the task bar and the window list then tell which tournament a window holds. The name changes in place
// (the editor, the host's messages), so the title follows it every frame and is written only on a change.
class WindowTitle : public QObject, public Component {
    Q_OBJECT
public:
    explicit WindowTitle(QWidget* window);

    // "Spring cup — Zelvat", or the app's name alone without a tournament. An empty name reads as an
    // unnamed tournament.
    static QString For(const std::optional<QString>& tournamentName);
    // The name of the tournament open in the editor or the clock, if one is.
    static std::optional<QString> OpenTournamentName();

protected:
    void Start() override { Update(0.0F); }
    void Update(float deltaTime) override;

private:
    QWidget* _window;
};

}  // namespace Zelvat
