/*
 * Overlays the clock with a code that pairs a phone as the director's remote. Showing the widget
 * asks the server's channel for a code and stores the address, the typed form and the image;
 * painting only reads these. A click, the toggle, the channel's signal and the timer all end in
 * hide(), so hideEvent is the one place where the code is withdrawn and the stored values are
 * cleared.
 */
#include "lan/host/widgets/DirectorCodeDisplay.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

#include "lan/host/DirectorChannel.h"
#include "lan/host/JoinAddress.h"
#include "lan/host/TournamentServer.h"
#include "lan/host/widgets/JoinCodeDisplay.h"
#include "localization/TextLocalization.h"
#include "ui/widgets/Theme.h"

using namespace Qt::StringLiterals;

namespace Zelvat {

namespace {
constexpr int Side = 420;
constexpr int TextHeight = 120;
}  // namespace

DirectorCodeDisplay::DirectorCodeDisplay(QWidget* parent) : QWidget(parent) {
    setObjectName(u"DirectorCode"_s);
    setFixedSize(Side, Side + TextHeight);
    setAttribute(Qt::WA_StyledBackground);
    // An explicit hide keeps the code from appearing together with its parent when that is first
    // shown.
    hide();
    // The parent must not be null. Its resize events are what keep the display centred.
    parent->installEventFilter(this);
    _expiry.setInterval(1000);
    connect(&_expiry, &QTimer::timeout, this, &DirectorCodeDisplay::HideWhenGone);
}

DirectorChannel* DirectorCodeDisplay::Channel() {
    TournamentServer* server = TournamentServer::Instance();
    return server != nullptr ? server->Director() : nullptr;
}

void DirectorCodeDisplay::ToggleShown() {
    // isHidden() reads the widget's own state, so the toggle does not depend on whether the parent
    // is on screen.
    setVisible(isHidden());
}

void DirectorCodeDisplay::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    _channel = Channel();
    const QString page = JoinAddress::Current();
    // Without a channel or a network address no code is requested, and the null image makes
    // paintEvent write a notice instead.
    if (_channel.isNull() || page.isEmpty()) {
        _address.clear();
        _typed.clear();
        _code = {};
    } else {
        const DirectorChannel::Code code = _channel->NewCode();
        _address = page + u"director#"_s + code.token;
        // Split after four characters for easier reading: "ABCD1234" becomes "ABCD 1234".
        _typed = code.typed.left(4) + u' ' + code.typed.mid(4);
        _code = JoinCodeDisplay::Encode(_address);
        // Every showing passes here, and a unique connection keeps them from piling up on the same
        // channel.
        connect(_channel, &DirectorChannel::codeGone, this, &QWidget::hide, Qt::UniqueConnection);
    }
    _expiry.start();
    Center();
    raise();
}

void DirectorCodeDisplay::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    _expiry.stop();
    // A hidden code pairs no one.
    if (!_channel.isNull())
        _channel->HideCode();
    _address.clear();
    _typed.clear();
    _code = {};
}

// Runs once a second while the display is shown; it also covers a channel destroyed in the
// meantime, which can send no signal.
void DirectorCodeDisplay::HideWhenGone() {
    if (_channel.isNull() || !_channel->ShownCode())
        hide();
}

void DirectorCodeDisplay::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        hide();
    QWidget::mouseReleaseEvent(event);
}

bool DirectorCodeDisplay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        Center();
    return QWidget::eventFilter(watched, event);
}

void DirectorCodeDisplay::Center() {
    // In a parent of 1280 by 800 the 420 by 540 display goes to (430, 130).
    if (parentWidget() != nullptr)
        move((parentWidget()->width() - width()) / 2, (parentWidget()->height() - height()) / 2);
}

void DirectorCodeDisplay::paintEvent(QPaintEvent* event) {
    (void)event;
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0x10, 0x16, 0x1f, 240));
    painter.setPen(QColor(QString::fromLatin1(Theme::TextColor)));
    // Also null when the address could not be encoded.
    if (_code.isNull()) {
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, TextLocalization::Get(u"NotShared"_s));
        return;
    }
    // Whole pixels per module, on white, as a reader wants it.
    const int margin = Theme::Spacing;
    // The image already includes the quiet zone. If the margin were 10, an image 41 modules wide
    // would get 400 / 41 = 9 pixels per module and a side of 369; the remainder is split evenly
    // around it.
    const int moduleSize = std::max((Side - 2 * margin) / _code.width(), 1);
    const int side = moduleSize * _code.width();
    const QRect code((width() - side) / 2, margin + (Side - 2 * margin - side) / 2, side, side);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(code, _code);

    QFont font = this->font();
    font.setBold(true);
    font.setPixelSize(48);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    painter.setFont(font);
    const QRect text(0, Side, width(), TextHeight);
    // The typed code takes the upper half of the text strip, the caption the lower.
    painter.drawText(text.adjusted(0, 0, 0, -TextHeight / 2), Qt::AlignCenter, _typed);
    font.setBold(false);
    // The same font object is reused, so the wide spacing has to be undone for the caption.
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    font.setPixelSize(Theme::CaptionPixelSize);
    painter.setFont(font);
    painter.setPen(QColor(QString::fromLatin1(Theme::MutedTextColor)));
    painter.drawText(text.adjusted(margin, TextHeight / 2, -margin, 0),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                     TextLocalization::Get(u"DirectorCodeCaption"_s));
}

}  // namespace Zelvat
