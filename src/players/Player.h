#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace Zelvat {

// One named player of a tournament. A table and seat of 0 mean no seat (before the draw, or out).
struct Player {
    // Where and when a player went out.
    struct BustOut {
        // The finishing place: the players still in before this one went out.
        qint32 place = 0;
        // The level index, from 0, and the game time in seconds at that moment.
        qint32 level = 0;
        double gameTime = 0;
    };

    // Stable for the tournament's life: moves and bust-outs name a player by it.
    qint32 id = 0;
    QString name;
    qint32 table = 0;
    qint32 seat = 0;
    qint32 reBuys = 0;
    qint32 addOns = 0;
    std::optional<BustOut> out;

    bool IsIn() const { return !out.has_value(); }
    bool IsSeated() const { return table > 0 && seat > 0; }
};

}  // namespace Zelvat
