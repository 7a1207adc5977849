#include "lan/host/widgets/SharingStatusDisplay.h"

#include <QEvent>
#include <QVBoxLayout>

#include "lan/host/TournamentServer.h"
#include "lan/host/widgets/JoinCodeDisplay.h"
#include "localization/TextLocalization.h"
#include "ui/widgets/Theme.h"

using namespace Qt::StringLiterals;

namespace Zelvat {

SharingStatusDisplay::SharingStatusDisplay(JoinCodeDisplay* joinCode, QWidget* parent)
    : QWidget(parent), _joinCode(joinCode) {
    setObjectName(u"SharingStatus"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Theme::Spacing / 2);
    _title = new QLabel(this);
    _title->setObjectName(u"SharingStatusTitle"_s);
    _title->setProperty("role", u"body"_s);
    _title->setStyleSheet(u"color: %1; font-weight: bold;"_s.arg(QString::fromLatin1(Theme::DangerColor)));
    _title->setWordWrap(true);
    _reason = new QLabel(this);
    _reason->setObjectName(u"SharingStatusReason"_s);
    _reason->setProperty("role", u"caption"_s);
    _reason->setWordWrap(true);
    column->addWidget(_title);
    column->addWidget(_reason);
    column->addStretch(1);
    hide();
    if (parent != nullptr)
        parent->installEventFilter(this);
}

bool SharingStatusDisplay::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show)
        Follow(TournamentServer::Instance());
    return QWidget::eventFilter(watched, event);
}

void SharingStatusDisplay::Follow(NetworkManager* server) {
    if (server == nullptr || server == _server)
        return;
    if (!_server.isNull())
        QObject::disconnect(_server, nullptr, this, nullptr);
    _server = server;
    QObject::connect(server, &NetworkManager::sharingProblemChanged, this, &SharingStatusDisplay::Show);
    Show(server->CurrentSharingProblem());
}

void SharingStatusDisplay::Show(SharingProblem problem) {
    if (problem == _problem)
        return;
    _problem = problem;
    _dismissed = false;
    _title->setText(TitleOf(problem));
    _reason->setText(ReasonOf(problem));
    setVisible(problem != SharingProblem::None);
    if (_joinCode.isNull())
        return;
    if (!IsShared(problem) && _joinCode->isVisibleTo(parentWidget())) {
        _joinCode->hide();
        _hidJoinCode = true;
    } else if (IsShared(problem) && _hidJoinCode) {
        _joinCode->show();
        _hidJoinCode = false;
    }
}

void SharingStatusDisplay::ToggleShown() {
    if (IsShared(_problem) && !_joinCode.isNull()) {
        _joinCode->ToggleShown();
        return;
    }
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
        default:
            return TextLocalization::Get(u"NotShared"_s);
    }
}

QString SharingStatusDisplay::ReasonOf(SharingProblem problem) {
    const QString port = QString::number(TournamentServer::Port);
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
    return {};
}

}  // namespace Zelvat
