/*
 * Remembers the host's address and copies it to the label if there is one; a label given later
 * waits for the next SetHost.
 */
#include "lan/viewer/widgets/HostedTournamentElement.h"

#include <QAbstractButton>
#include <QLabel>

namespace Zelvat {

void HostedTournamentElement::SetHostAddressText(QLabel* hostAddressText) {
    _hostAddressText = hostAddressText;
}

void HostedTournamentElement::SetHost(const QString& address) {
    _hostAddress = address;
    if (!_hostAddressText.isNull())
        _hostAddressText->setText(address);
}

}  // namespace Zelvat
