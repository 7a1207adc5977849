#include "ui/widgets/PassingNotice.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>

#include "ui/widgets/Theme.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
// The letters' size as a share of the window's short side: read at a glance from a few steps away.
constexpr double LetterShare = 0.045;
// Where the notice's middle lies, as a share of the window's height: the middle, where the eye is and
// where the panels keep their content, their buttons at the edges.
constexpr double MiddleShare = 0.5;
}  // namespace

PassingNotice::PassingNotice(QWidget* window) : QLabel(window) {
    setObjectName(u"PassingNotice"_s);
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    setFocusPolicy(Qt::NoFocus);
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    window->installEventFilter(this);
    hide();
}

void PassingNotice::Show(const QString& text) {
    setText(text);
    FitToWindow();
    show();
    raise();
    // Removed first, so that a second notice does not watch twice.
    qApp->removeEventFilter(this);
    qApp->installEventFilter(this);
    Tasks::Stop(_goes);
    _goes = Tasks::After(this, ShownSeconds, [this] { hide(); });
}

void PassingNotice::Dismiss() {
    Tasks::Stop(_goes);
    hide();
}

// A press where the notice lies is the user at work on what it covers: it makes way, and the press goes
// on to its widget.
bool PassingNotice::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible())
        FitToWindow();
    if (event->type() == QEvent::MouseButtonPress && isVisible()) {
        const QPointF where = static_cast<QMouseEvent*>(event)->globalPosition();
        if (rect().contains(mapFromGlobal(where).toPoint()))
            Dismiss();
    }
    return false;
}

void PassingNotice::hideEvent(QHideEvent* event) {
    QLabel::hideEvent(event);
    qApp->removeEventFilter(this);
}

// As wide as its text, at most the window's width less its margins, wrapping beyond; centred across.
void PassingNotice::FitToWindow() {
    const QSize window = parentWidget()->size();
    const int letters =
        std::max(Theme::MessagePixelSize,
                 static_cast<int>(std::lround(std::min(window.width(), window.height()) * LetterShare)));
    // Opaque, the clock's darkest card colour: the text reads the same on every background.
    setStyleSheet(
        u"#PassingNotice { background: #0e141a; color: %1; border: 2px solid %2; "
        u"border-radius: %3px; padding: %4px %5px; font-size: %6px; font-weight: 600; }"_s
            .arg(QString::fromLatin1(Theme::TextColor), QString::fromLatin1(Theme::AccentColor))
            .arg(Theme::CornerRadius)
            .arg(Theme::Spacing)
            .arg(Theme::Margin)
            .arg(letters));
    ensurePolished();
    const QMargins around = contentsMargins();
    const int oneLine = fontMetrics().horizontalAdvance(text()) + around.left() + around.right() + 1;
    const int width = std::min(window.width() - 2 * Theme::Margin, oneLine);
    const int height = std::min(window.height(), heightForWidth(width));
    const int top =
        std::clamp(static_cast<int>(window.height() * MiddleShare) - height / 2, 0, window.height() - height);
    setGeometry((window.width() - width) / 2, top, width, height);
}

}  // namespace Zelvat
