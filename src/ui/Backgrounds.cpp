#include "ui/Backgrounds.h"

#include <QFile>
#include <map>
#include <utility>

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

QImage Backgrounds::Packaged(int index) {
    return index >= 0 ? QImage(ResourcePath(index), "PNG") : QImage();
}

const QList<QImage>& Backgrounds::Thumbnails(QSize size) {
    static std::map<std::pair<int, int>, QList<QImage>> made;
    auto [place, isNew] = made.try_emplace({size.width(), size.height()});
    if (isNew) {
        for (int index = 0; index < PackagedCount(); ++index) {
            const QImage covering =
                Packaged(index).scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
            place->second.append(covering.copy(
                QRect(QPoint((covering.width() - size.width()) / 2, (covering.height() - size.height()) / 2),
                      size)));
        }
    }
    return place->second;
}

}  // namespace Zelvat
