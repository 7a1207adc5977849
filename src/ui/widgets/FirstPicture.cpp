#include "ui/widgets/FirstPicture.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace Zelvat {

namespace {
constexpr int UnexposedWaitMs = 1000;
}  // namespace

void FirstPicture::Then(QWidget* window, std::function<void()> action) {
    new FirstPicture(window, std::move(action));
}

FirstPicture::FirstPicture(QWidget* window, std::function<void()> action)
    : QObject(window), _action(std::move(action)) {
    if (QWindow* native = window->windowHandle())
        native->installEventFilter(this);
    QTimer::singleShot(UnexposedWaitMs, this, &FirstPicture::RunOnce);
}

// The window paints and shows its first picture while it handles the exposure; a zero timer set now
// fires once that is done.
bool FirstPicture::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
        watched->removeEventFilter(this);
        QTimer::singleShot(0, this, &FirstPicture::RunOnce);
    }
    return false;
}

void FirstPicture::RunOnce() {
    if (!_action)
        return;
    std::exchange(_action, nullptr)();
    deleteLater();
}

}  // namespace Zelvat
