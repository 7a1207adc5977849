#include "lan/viewer/widgets/HostedTournamentElement.h"

#include <QAbstractButton>
#include <QLabel>

namespace Zelvat {

void HostedTournamentElement::SetHost(const QString& address) {
    if (!hostAddressText.isNull())
        hostAddressText->setText(address);
}

}  // namespace Zelvat
