/*
 * Tells the host why the tournament is not, or not fully, reaching its viewers, and takes the join
 * code away while its address would lead nowhere. Showing the parent finds the server and follows
 * its problem signal; each report is stored by Show and ends in Update. Update derives the texts,
 * the card's visibility, the network timer and the join code's visibility from the stored problem,
 * the join code's address and the dismissal. A changed address also calls Update, so a network
 * that returns restores the code without a new report.
 */
#include "lan/host/widgets/SharingStatusDisplay.h"

#include <QEvent>
#include <QFontMetrics>
#include <QVBoxLayout>

#include "lan/host/TournamentServer.h"
#include "lan/host/widgets/JoinCodeDisplay.h"
#include "localization/TextLocalization.h"
#include "ui/widgets/Theme.h"

using namespace Qt::StringLiterals;

namespace Zelvat {

namespace {
// How often a host on no network looks for one: rarely enough to cost nothing while the clock runs.
constexpr int NetworkCheckMilliseconds = 5000;
// The notice is the director's, read from the table, not the players'.
constexpr int SmallestTextPixels = 10;

// The reason stays smaller than the title by a fixed number of pixels at every size.
// SmallestTextPixels therefore limits the title alone.
int ReasonPixels(int titlePixels) {
    return titlePixels - (Theme::BodyPixelSize - Theme::CaptionPixelSize);
}
}  // namespace

SharingStatusDisplay::SharingStatusDisplay(JoinCodeDisplay* joinCode, QWidget* parent)
    : QWidget(parent), _joinCode(joinCode) {
    setObjectName(u"SharingStatus"_s);
    // Its own dark card: beside the code it would otherwise stand on the bare background.
    Theme::SetRole(this, "card");
    setAttribute(Qt::WA_StyledBackground, true);
    auto* column = new QVBoxLayout(this);
    // Keeps the layout from imposing the wrapped labels' minimum size on the card.
    column->setSizeConstraint(QLayout::SetNoConstraint);
    column->setContentsMargins(Theme::Spacing, Theme::Spacing, Theme::Spacing, Theme::Spacing);
    column->setSpacing(Theme::Spacing / 2);
    _title = new QLabel(this);
    _title->setObjectName(u"SharingStatusTitle"_s);
    _title->setWordWrap(true);
    _reason = new QLabel(this);
    _reason->setObjectName(u"SharingStatusReason"_s);
    _reason->setWordWrap(true);
    // Writes the style of both labels, so both must exist by now.
    SetTextPixels(Theme::BodyPixelSize);
    column->addWidget(_title);
    column->addWidget(_reason);
    column->addStretch(1);
    hide();
    _networkCheck.setInterval(NetworkCheckMilliseconds);
    // The timer only refreshes the addresses; if the shown one changes, addressChanged brings the
    // result back to Update.
    connect(&_networkCheck, &QTimer::timeout, this, [this] {
        if (!_joinCode.isNull())
            _joinCode->RefreshAddresses();
    });
    if (!_joinCode.isNull())
        connect(_joinCode, &JoinCodeDisplay::addressChanged, this, &SharingStatusDisplay::Update);
    // The card itself is usually hidden, so the parent's show and hide events tell when the clock
    // opens and closes.
    if (parent != nullptr)
        parent->installEventFilter(this);
}

// The two lines in the largest size that fits the card: a small clock's row is short.
void SharingStatusDisplay::FitText() {
    const QRect room = contentsRect() - layout()->contentsMargins();
    // Before the first layout there is no room to measure against; resizeEvent fits the text
    // later.
    if (room.isEmpty())
        return;
    int pixels = Theme::BodyPixelSize;
    // Goes down one pixel at a time from the body size and stops at the smallest even if the text
    // is still too tall.
    while (pixels > SmallestTextPixels && TextHeight(pixels, room.width()) > room.height())
        --pixels;
    // Setting a style sheet makes the label work out its style again, so this is done only for a
    // new size.
    if (pixels != _textPixels)
        SetTextPixels(pixels);
}

// Measures with fonts built here instead of resizing the labels at each try. They must match what
// SetTextPixels applies, a bold title and a reason of ReasonPixels, or the fit is judged for the
// wrong text. The height passed is practically unlimited, so only the width causes wrapping.
int SharingStatusDisplay::TextHeight(int pixels, int width) const {
    QFont title = font();
    title.setPixelSize(pixels);
    title.setBold(true);
    QFont reason = font();
    reason.setPixelSize(ReasonPixels(pixels));
    const QRect bounds(0, 0, width, QWIDGETSIZE_MAX);
    return QFontMetrics(title).boundingRect(bounds, Qt::TextWordWrap, _title->text()).height() +
           layout()->spacing() +
           QFontMetrics(reason).boundingRect(bounds, Qt::TextWordWrap, _reason->text()).height();
}

void SharingStatusDisplay::SetTextPixels(int pixels) {
    _textPixels = pixels;
    _title->setStyleSheet(u"color: %1; font-weight: bold; font-size: %2px;"_s.arg(
        QString::fromLatin1(Theme::DangerTextColor), QString::number(pixels)));
    _reason->setStyleSheet(u"color: %1; font-size: %2px;"_s.arg(QString::fromLatin1(Theme::MutedTextColor),
                                                                QString::number(ReasonPixels(pixels))));
}

void SharingStatusDisplay::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FitText();
}

// It takes the room the clock's row gives it and never pushes the clock aside for its wrapped lines.
QSize SharingStatusDisplay::sizeHint() const {
    return {0, 0};
}

QSize SharingStatusDisplay::minimumSizeHint() const {
    return {0, 0};
}

bool SharingStatusDisplay::hasHeightForWidth() const {
    // The layout's wrapped labels would otherwise make the card ask its row for a height that
    // depends on its width.
    return false;
}

bool SharingStatusDisplay::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show) {
        // The server is looked up at each showing, as it may not have existed when the card was
        // made. Update follows separately because Follow returns early for a server already known,
        // and the network check may have to start again.
        Follow(TournamentServer::Instance());
        Update();
    } else if (event->type() == QEvent::Hide) {
        _networkCheck.stop();
    }
    return QWidget::eventFilter(watched, event);
}

// Without a server the last one followed and its problem are kept.
void SharingStatusDisplay::Follow(NetworkManager* server) {
    if (server == nullptr || server == _server)
        return;
    // A replaced server that is still alive must no longer change the card.
    if (!_server.isNull())
        QObject::disconnect(_server, nullptr, this, nullptr);
    _server = server;
    QObject::connect(server, &NetworkManager::sharingProblemChanged, this, &SharingStatusDisplay::Show);
    // The signal tells only of changes, so a problem that arose before the connection is read
    // here.
    Show(server->CurrentSharingProblem());
}

void SharingStatusDisplay::Show(SharingProblem problem) {
    // A different problem brings back a notice that was dismissed; the same one reported again
    // leaves it dismissed. The problem is stored before the refresh below, which can already run
    // Update through addressChanged.
    if (problem != _problem) {
        _problem = problem;
        _dismissed = false;
    }
    // A change of the advertisement's fortune is often a change of network.
    if (!_joinCode.isNull())
        _joinCode->RefreshAddresses();
    // Needed even after the refresh, which emits nothing when the address stays the same. A second
    // run gives the same result.
    Update();
}

// Sharing works as far as the server knows, yet there is no address to give out. When the problem
// itself prevents sharing, this is false and that problem's own text is shown.
bool SharingStatusDisplay::Offline() const {
    return IsShared(_problem) && !_joinCode.isNull() && _joinCode->Address().isEmpty();
}

void SharingStatusDisplay::Update() {
    const bool offline = Offline();
    _title->setText(offline ? TextLocalization::Get(u"NoNetwork"_s) : TitleOf(_problem));
    _reason->setText(offline ? TextLocalization::Get(u"NoNetworkReason"_s) : ReasonOf(_problem));
    // Fitted after both texts are set, since the size depends on their wrapped height.
    FitText();
    setVisible((offline || _problem != SharingProblem::None) && !_dismissed);
    // Looks for a network only while the clock is on show; the parent's hide event stops the
    // timer, and the next show event comes back here.
    if (offline && parentWidget() != nullptr && parentWidget()->isVisible())
        _networkCheck.start();
    else if (!offline)
        _networkCheck.stop();
    if (_joinCode.isNull())
        return;
    const bool leadsSomewhere = IsShared(_problem) && !offline;
    // isVisibleTo asks whether the code would show with its parent, so the answer also holds while
    // the clock is hidden. The flag records that this card hid the code: one that the host had
    // already turned off is not marked and stays off when the network returns.
    if (!leadsSomewhere && _joinCode->isVisibleTo(parentWidget())) {
        _joinCode->hide();
        _hidJoinCode = true;
    } else if (leadsSomewhere && _hidJoinCode) {
        _joinCode->show();
        _hidJoinCode = false;
    }
}

void SharingStatusDisplay::ToggleShown() {
    // One toggle serves whichever matters now: the join code while it leads somewhere, otherwise
    // the notice.
    if (IsShared(_problem) && !Offline() && !_joinCode.isNull()) {
        _joinCode->ToggleShown();
        return;
    }
    // With the port in use, the first call hides the notice and the second shows it again. Update
    // respects the dismissal until Show receives a different problem.
    _dismissed = !_dismissed;
    setVisible(!_dismissed);
}

QString SharingStatusDisplay::TitleOf(SharingProblem problem) {
    switch (problem) {
        case SharingProblem::None:
            return {};
        case SharingProblem::NotAdvertised:
            return TextLocalization::Get(u"NotAdvertised"_s);
        case SharingProblem::NotSent:
        case SharingProblem::TooLongToSend:
            return TextLocalization::Get(u"NotAllSent"_s);
        // Every value not named above counts as not shared at all, including one added to the enum
        // later.
        default:
            return TextLocalization::Get(u"NotShared"_s);
    }
}

QString SharingStatusDisplay::ReasonOf(SharingProblem problem) {
    const QString port = QString::number(TournamentServer::Port);
    // There is no default, so a compiler can warn when a new problem has no reason here. The port
    // is put into those texts that have a place for it.
    switch (problem) {
        case SharingProblem::None:
            return {};
        case SharingProblem::PortInUse:
            return TextLocalization::Get(u"NotSharedPortInUse"_s).replace(u"{0}"_s, port);
        case SharingProblem::PortRefused:
            return TextLocalization::Get(u"NotSharedPortRefused"_s).replace(u"{0}"_s, port);
        case SharingProblem::AddressNotHere:
            return TextLocalization::Get(u"NotSharedAddressNotHere"_s);
        case SharingProblem::NoLanModule:
            return TextLocalization::Get(u"NotSharedNoLanModule"_s);
        case SharingProblem::CannotListen:
            return TextLocalization::Get(u"NotSharedCannotListen"_s).replace(u"{0}"_s, port);
        case SharingProblem::NotAdvertised:
            return TextLocalization::Get(u"NotAdvertisedReason"_s);
        case SharingProblem::NotSent:
            return TextLocalization::Get(u"NotAllSentReason"_s);
        case SharingProblem::TooLongToSend:
            return TextLocalization::Get(u"NotAllSentTooLong"_s);
    }
    // Reached only by a value that none of the cases names; the reason line then stays empty.
    return {};
}

}  // namespace Zelvat
