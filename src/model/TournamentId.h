#pragma once

#include <QString>

namespace Zelvat {

// A tournament's Name and Id, as a host advertises them on the network.
struct TournamentId {
    QString name;
    QString id;

    bool operator==(const TournamentId&) const = default;
};

}  // namespace Zelvat
