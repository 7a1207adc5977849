#pragma once

#include <QtGlobal>

namespace Zelvat {

// The port a host serves its tournament on and a viewer connects to. It is fixed: a viewer learns only
// the host's address from the advertisement.
struct TournamentPort {
    static constexpr quint16 Number = 4567;
};

}  // namespace Zelvat
