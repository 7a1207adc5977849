/*
 * Shows a notice over the clock for as long as the client is reconnecting. The client's signal
 * drives Show, and an event filter on the clock drives Place, so the notice keeps its proportions
 * when the clock changes size. It is a child of the clock, which therefore owns and deletes it.
 */
#include "lan/viewer/widgets/ConnectionLostBanner.h"

#include <QEvent>
#include <QFont>
#include <QVBoxLayout>
#include <algorithm>

#include "lan/viewer/TournamentClient.h"
#include "localization/widgets/TextLocalize.h"
#include "ui/widgets/Theme.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

ConnectionLostBanner* ConnectionLostBanner::Over(QWidget* clock, TournamentClient* client) {
    return new ConnectionLostBanner(clock, client);
}

ConnectionLostBanner::ConnectionLostBanner(QWidget* clock, TournamentClient* client) : QWidget(clock) {
    setObjectName(u"ConnectionLostBanner"_s);
    // Its own look, whatever the theme: it must be read across the room over the clock's figures.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(
        u"#ConnectionLostBanner { background: rgba(150, 32, 32, 235); border-radius: 12px; }"
        u"#ConnectionLostBanner QLabel { color: white; font-weight: bold; background: transparent; }"_s);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Theme::Margin, Theme::Margin / 2, Theme::Margin, Theme::Margin / 2);
    _text = new TextLocalize(u"ConnectionLostReconnecting"_s, this);
    _text->setAlignment(Qt::AlignCenter);
    _text->setWordWrap(true);
    layout->addWidget(_text);
    if (clock != nullptr)
        clock->installEventFilter(this);
    hide();
    if (client != nullptr) {
        QObject::connect(client, &TournamentClient::reconnectingChanged, this, &ConnectionLostBanner::Show);
        // The signal reports only changes, so a reconnection already under way has to be read once
        // here.
        Show(client->IsReconnecting());
    }
}

QString ConnectionLostBanner::Text() const {
    // Empty also when the clock itself is hidden, since visibility depends on the parent.
    return isVisible() ? _text->text() : QString();
}

bool ConnectionLostBanner::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        Place();
    // The event is only observed; the clock still handles it.
    return QWidget::eventFilter(watched, event);
}

void ConnectionLostBanner::Show(bool reconnecting) {
    setVisible(reconnecting);
    if (reconnecting) {
        _text->OnLocalize();
        Place();
        // Puts it above siblings added to the clock after it.
        raise();
    }
}

// Across the top of the clock, clear of its figures' middle: wide enough to read across a room.
void ConnectionLostBanner::Place() {
    const QWidget* clock = parentWidget();
    QFont font = _text->font();
    // A clock of 1920 by 1080 gives min(80, 77), so 77 pixels; a small one never goes below 18.
    // The font is set before the height is asked for, because the wrapped text's height depends on
    // it.
    font.setPixelSize(std::max(18, std::min(clock->width() / 24, clock->height() / 14)));
    _text->setFont(font);
    const int width = clock->width() * 3 / 4;
    // Falls back on the size hint when the layout offers no height for this width.
    const int height = heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height();
    setGeometry((clock->width() - width) / 2, Theme::Margin, width, height);
}

}  // namespace Zelvat
