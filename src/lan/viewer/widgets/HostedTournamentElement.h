#pragma once

#include <QAbstractButton>
#include <QPointer>
#include <QString>

#include "ui/widgets/TournamentSelectionElement.h"

class QLabel;

namespace Zelvat {

// A row of the viewer's list: the tournament's name and, beside it, the address of the host that
// advertises it, so that two hosts running tournaments of the same name can be told apart.
class HostedTournamentElement : public TournamentSelectionElement {
    Q_OBJECT
public:
    explicit HostedTournamentElement(QWidget* parent = nullptr) : TournamentSelectionElement(parent) {}
    // Given by the layout: the label of the host's address, beside the name.
    void SetHostAddressText(QLabel* hostAddressText);

    void SetHost(const QString& address);
    // The address the row's tournament was heard from: the row connects there, not to another host of
    // the same tournament.
    const QString& HostAddress() const { return _hostAddress; }

private:
    QPointer<QLabel> _hostAddressText;
    QString _hostAddress;
};

}  // namespace Zelvat
