#pragma once

#include <QLabel>
#include <QString>

#include "platform/runtime/Tasks.h"

namespace Zelvat {

// A short line over whatever the window shows, that goes by itself after a few seconds: it has nothing to
// answer, so it takes neither the keyboard nor the clicks, and what lies beneath goes on as if it were not
// there, and a press on what it covers puts it away. On an opaque backing of its own, so that it reads on
// every background.
class PassingNotice : public QLabel {
    Q_OBJECT
public:
    static constexpr float ShownSeconds = 2.5F;

    // Over the window's other children, which it follows as the window changes size.
    explicit PassingNotice(QWidget* window);

    // Shows the text for ShownSeconds from now, also when a notice is already showing.
    void Show(const QString& text);
    // Puts the notice away at once.
    void Dismiss();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void FitToWindow();

    Tasks::Id _goes = 0;
};

}  // namespace Zelvat
