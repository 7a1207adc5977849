#include "ui/Backgrounds.h"

#include <QFile>

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

QString Backgrounds::ResourcePath(int index) {
    return u":/backgrounds/background"_s + QString::number(index) + u".png"_s;
}

int Backgrounds::PackagedCount() {
    int count = 0;
    while (QFile::exists(ResourcePath(count)))
        ++count;
    return count;
}

QPixmap Backgrounds::Packaged(int index) {
    QPixmap picture;
    if (index >= 0)
        picture.load(ResourcePath(index), "PNG");
    return picture;
}

}  // namespace Zelvat
