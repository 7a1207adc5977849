#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace Zelvat {

// Runs an action once a shown window's first picture is on the screen, so that work the first picture
// does not need (the window icon, which the window manager takes at its leisure) does not delay it. A
// window that is never exposed, started minimised say, gets the action a second after it was shown.
class FirstPicture : public QObject {
    Q_OBJECT
public:
    static void Then(QWidget* window, std::function<void()> action);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FirstPicture(QWidget* window, std::function<void()> action);
    void RunOnce();

    std::function<void()> _action;
};

}  // namespace Zelvat
