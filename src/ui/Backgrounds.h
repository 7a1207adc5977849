#pragma once

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

namespace Zelvat {

// The packaged background pictures, found by name: "background0", "background1", ...
class Backgrounds {
public:
    // How many packaged pictures there are, numbered from 0 without gaps.
    static int PackagedCount();
    // The packaged picture of that number, a greyscale image over the program's own bytes; a null image
    // when there is none.
    static QImage Packaged(int index);
    // A copy of the packaged picture of that number, for as long as it is shown; a null image when there is
    // none. Reading a packaged picture maps much of the others' bytes too, which are handed back then: the
    // copy costs what it holds, the view cost up to twice as much more.
    static QImage Kept(int index);
    static QString ResourcePath(int index);
    // Every packaged picture scaled to cover `size` and cut to it, in the order of their numbers. Made the
    // first time a size is asked for and kept (a few kilobytes), so that each picture is decoded for them
    // once, however many panels show them.
    static const QList<QImage>& Thumbnails(QSize size);
};

}  // namespace Zelvat
