#pragma once

#include <QByteArrayView>
#include <QImage>

namespace Zelvat {

// A binary greymap (PGM, "P5", one byte a pixel) read without decoding: the image shows the file's own
// bytes, so a picture held in the program's resources costs neither time nor memory to open. The bytes
// must outlive the image.
class GreyMap {
public:
    // A greyscale image over the pixels in `file`, or a null image when the bytes are no complete
    // one-byte greymap.
    static QImage View(QByteArrayView file);
};

}  // namespace Zelvat
