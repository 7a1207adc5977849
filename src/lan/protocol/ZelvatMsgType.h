#pragma once

#include <QtGlobal>

namespace Zelvat {

// The codes of the messages a host sends: the first four above those the transport keeps (0 to 47),
// then our own.
struct ZelvatMsgType {
    // The host's tournament, in full (TournamentMessage).
    static constexpr qint16 Tournament = 48;
    // The host clock's running state (TournamentRuntimeMessage).
    static constexpr qint16 TournamentRuntime = 49;
    // The host has ended the tournament and is about to stop (TournamentMessage).
    static constexpr qint16 TournamentDone = 50;
    // The host's clock has just moved to a new level (TournamentMessage).
    static constexpr qint16 NextLevelStarted = 51;

    // Our own, from 100 up, with a JSON body; sent to the browser view's pages only.
    // What the page shows, as the host's clock computes it (PageFiguresMessage).
    static constexpr qint16 PageFigures = 100;
    // Who sits where and the moves to make, to the viewers and the pages (SeatsMessage).
    static constexpr qint16 Seats = 120;
};

}  // namespace Zelvat
