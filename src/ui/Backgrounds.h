#pragma once

#include <QPixmap>
#include <QString>

namespace Zelvat {

// The packaged background pictures, found by name: "background0", "background1", ...
class Backgrounds {
public:
    // How many packaged pictures there are, numbered from 0 without gaps.
    static int PackagedCount();
    // The packaged picture of that number; a null pixmap when there is none.
    static QPixmap Packaged(int index);
    static QString ResourcePath(int index);
};

}  // namespace Zelvat
