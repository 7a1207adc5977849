/*
 * Connects the director's channel to the clock panel. When the panel is shown, the server's
 * channel is looked up and its signals connected; from then on an accepted command is found by
 * name in a table and run as the panel's own button handler, while a pairing request becomes a
 * question whose answer returns to the channel. The key, the commands and the questions are
 * ignored while the panel is not visible, so a hidden panel does not act beside the one on show.
 */
#include "lan/host/widgets/DirectorRemote.h"

#include <QEvent>
#include <QShortcut>
#include <QToolButton>

#include "clock/widgets/GameControlPanel.h"
#include "lan/host/DirectorChannel.h"
#include "lan/host/TournamentServer.h"
#include "lan/host/widgets/DirectorCodeDisplay.h"
#include "localization/TextLocalization.h"
#include "ui/DialogResult.h"
#include "ui/widgets/Theme.h"
#include "ui/widgets/UIController.h"

using namespace Qt::StringLiterals;

namespace Zelvat {

namespace {
using Action = void (GameControlPanel::*)();

// The single table behind both Perform and Commands, built on first use. A handler listed here
// must take no arguments and return nothing.
const QHash<QString, Action>& Actions() {
    static const QHash<QString, Action> actions{
        {u"startPause"_s, &GameControlPanel::OnStartButtonClicked},
        {u"levelPrevious"_s, &GameControlPanel::OnLevelMinusClicked},
        {u"levelNext"_s, &GameControlPanel::OnLevelPlusClicked},
        {u"minuteMinus"_s, &GameControlPanel::OnMinuteMinusClicked},
        {u"minutePlus"_s, &GameControlPanel::OnMinutePlusClicked},
        {u"entriesMinus"_s, &GameControlPanel::OnEntriesMinusClicked},
        {u"entriesPlus"_s, &GameControlPanel::OnEntriesPlusClicked},
        {u"playersMinus"_s, &GameControlPanel::OnPlayersMinusClicked},
        {u"playersPlus"_s, &GameControlPanel::OnPlayersPlusClicked},
        {u"reBuysMinus"_s, &GameControlPanel::OnReBuysMinusClicked},
        {u"reBuysPlus"_s, &GameControlPanel::OnReBuysPlusClicked},
        {u"addOnsMinus"_s, &GameControlPanel::OnAddOnsMinusClicked},
        {u"addOnsPlus"_s, &GameControlPanel::OnAddOnsPlusClicked},
    };
    return actions;
}
}  // namespace

// This object belongs to the panel but the code display to codeParent, so either may be destroyed
// first; the guarded pointers notice it.
DirectorRemote::DirectorRemote(GameControlPanel* panel, QWidget* codeParent)
    : QObject(panel), _panel(panel), _code(new DirectorCodeDisplay(codeParent)) {
    auto* key = new QShortcut(QKeySequence(Qt::Key_D), panel);
    // Works wherever the focus is within the panel's window.
    key->setContext(Qt::WindowShortcut);
    // Holding the key down would otherwise flicker the display and request a new code at every
    // second repeat.
    key->setAutoRepeat(false);
    connect(key, &QShortcut::activated, this, [this] {
        if (OnShow())
            _code->ToggleShown();
    });
    panel->installEventFilter(this);
}

QToolButton* DirectorRemote::NewButton(QWidget* bar) {
    auto* button = new QToolButton(bar);
    button->setObjectName(u"DirectorCodeButton"_s);
    button->setProperty("role", u"icon"_s);
    button->setIcon(Theme::Icon(u"remote"_s));
    button->setIconSize(QSize(Theme::IconSize, Theme::IconSize));
    // A click leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QToolButton::clicked, _code, &DirectorCodeDisplay::ToggleShown);
    return button;
}

DirectorCodeDisplay* DirectorRemote::CodeDisplay() const {
    return _code;
}

// The server is a component of the same layout, made in any order: it is looked for once the clock shows.
bool DirectorRemote::eventFilter(QObject* watched, QEvent* event) {
    // The panel is this object's parent; told apart by that, not by the panel's own type, which a panel
    // being destroyed (and hidden on the way) no longer has.
    if (watched == parent() && event->type() == QEvent::Show)
        ConnectChannel();
    // Hiding the display also withdraws its code, so none stays valid behind a clock that has been
    // left. The display may already be gone when the panel is hidden during destruction.
    if (watched == parent() && event->type() == QEvent::Hide && !_code.isNull())
        _code->hide();
    return QObject::eventFilter(watched, event);
}

// Called at each showing of the panel. With no server yet it does nothing and the next showing
// tries again.
void DirectorRemote::ConnectChannel() {
    TournamentServer* server = TournamentServer::Instance();
    DirectorChannel* channel = server != nullptr ? server->Director() : nullptr;
    // Connecting the same channel twice would run each command twice: one startPause would start
    // the clock and pause it again.
    if (channel == nullptr || channel == _channel)
        return;
    _channel = channel;
    connect(channel, &DirectorChannel::commandAccepted, this, [this](const QString& command) {
        if (OnShow())
            Perform(command);
    });
    connect(channel, &DirectorChannel::pairingAsked, this, &DirectorRemote::AskToAllow);
}

bool DirectorRemote::OnShow() const {
    return !_panel.isNull() && _panel->isVisible();
}

QStringList DirectorRemote::Commands() {
    // The order is that of a hash, so callers must not rely on it.
    return Actions().keys();
}

bool DirectorRemote::Perform(const QString& command) {
    // The iterator leads to a pointer to member, hence the two stars in the call below: one
    // belongs to the ->* operator, the other dereferences the iterator.
    const auto action = Actions().constFind(command);
    if (action == Actions().cend() || _panel.isNull())
        return false;
    (_panel->**action)();
    // True means that the handler was called, not that it changed anything.
    return true;
}

void DirectorRemote::AskToAllow(quint64 connection, const QString& name) {
    // A hidden panel stays silent instead of refusing, or it would answer in place of the one on
    // show.
    if (!OnShow())
        return;
    // The answer may come after this object or the server has gone, so the callback holds its own
    // guarded pointer and not this object. The connection number tells the channel which phone is
    // meant.
    const QPointer<DirectorChannel> channel = _channel;
    // Anything but a plain yes refuses.
    UIController::Instance()->AskQuestion(
        TextLocalization::Get(u"DirectorAllowQuestion"_s).replace(u"{0}"_s, name),
        TextLocalization::Get(u"DirectorAllow"_s), TextLocalization::Get(u"DirectorRefuse"_s),
        [channel, connection](DialogResult answer) {
            if (!channel.isNull())
                channel->AnswerPairing(connection, answer == DialogResult::Yes);
        });
}

}  // namespace Zelvat
