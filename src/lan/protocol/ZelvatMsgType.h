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

    // Our own, from 100 up, with a JSON body.
    // To the browser view's pages only: what the page shows, as the host's clock computes it
    // (PageFiguresMessage).
    static constexpr qint16 PageFigures = 100;
    // How the tournament shows its money, its prizes' rounding unit and currency (TournamentMoneyMessage);
    // sent to every viewer before each tournament, unless the tournament never had money of its own.
    static constexpr qint16 TournamentMoney = 101;
    // The chips and the re-buy and add-on periods of the host's tournament, to viewers and pages alike
    // (StructureMessage).
    static constexpr qint16 Structure = 110;
    // Who sits where and the moves to make, to the viewers and the pages (SeatsMessage).
    static constexpr qint16 Seats = 120;
};

}  // namespace Zelvat
