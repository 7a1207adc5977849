#pragma once

#include <QString>
#include <QStringList>

namespace Zelvat {

// The names of the players of earlier tournaments, to pick from as a name is typed. Kept under
// "zelvat_x_player_book" as {"version": 1, "names": ["<name>", ...]}, the most recently added first, at
// most MaxNames of them.
class PlayerBook {
public:
    static inline const QString StoreKey = QStringLiteral("zelvat_x_player_book");
    static constexpr qsizetype MaxNames = 5000;

    // The names that hold `typed`, ignoring case: those that begin with it first, then the rest, each in the
    // book's order; at most `limit`. Nothing typed gives the most recent names.
    static QStringList Search(const QString& typed, qsizetype limit = 8);
    // Puts the name at the front of the book (once, whatever its case). Changes the store's memory only.
    static void Add(const QString& name);
    static QStringList Names();
};

}  // namespace Zelvat
