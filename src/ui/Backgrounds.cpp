/*
 * Finds the numbered greymaps among the program's resources and gives them out as views, copies or
 * cached thumbnails. Kept and Thumbnails read through Packaged, take pixels of their own, and then
 * release the pages of all the pictures.
 */
#include "ui/Backgrounds.h"

#include <QFile>
#include <QResource>
#include <map>
#include <utility>

#include "platform/runtime/ProgramPages.h"
#include "ui/GreyMap.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

QString Backgrounds::ResourcePath(int index) {
    return u":/backgrounds/background"_s + QString::number(index) + u".pgm"_s;
}

int Backgrounds::PackagedCount() {
    int count = 0;
    // Counting stops at the first number missing, so a picture after a gap is not found.
    while (QFile::exists(ResourcePath(count)))
        ++count;
    return count;
}

// The pictures are kept in the program uncompressed, so the one in use is shown straight from there.
QImage Backgrounds::Packaged(int index) {
    if (index < 0)
        return {};
    const QResource picture(ResourcePath(index));
    // For a compressed resource, data() gives the compressed bytes, which cannot be viewed as
    // pixels.
    if (!picture.isValid() || picture.compressionAlgorithm() != QResource::NoCompression)
        return {};
    return GreyMap::View(QByteArrayView(picture.data(), picture.size()));
}

namespace {
void ReleasePackagedPages() {
    for (int index = 0; index < Backgrounds::PackagedCount(); ++index) {
        const QResource picture(Backgrounds::ResourcePath(index));
        ProgramPages::Release(QByteArrayView(picture.data(), picture.size()));
    }
}
}  // namespace

QImage Backgrounds::Kept(int index) {
    // The copy has its own pixels, and is made before the pages under the view are released.
    QImage kept = Packaged(index).copy();
    ReleasePackagedPages();
    return kept;
}

const QList<QImage>& Backgrounds::Thumbnails(QSize size) {
    static std::map<std::pair<int, int>, QList<QImage>> made;
    // A new size gets an empty list to fill. Map entries stay where they are when others are
    // added, so references returned earlier remain valid.
    auto [place, isNew] = made.try_emplace({size.width(), size.height()});
    if (isNew) {
        for (int index = 0; index < PackagedCount(); ++index) {
            const QImage covering =
                Packaged(index).scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
            // Cuts evenly from both sides: a 1600 × 1200 picture for 160 × 90 is scaled to 160 ×
            // 120 and loses 15 rows at the top and 15 at the bottom.
            place->second.append(covering.copy(
                QRect(QPoint((covering.width() - size.width()) / 2, (covering.height() - size.height()) / 2),
                      size)));
        }
        ReleasePackagedPages();
    }
    return place->second;
}

}  // namespace Zelvat
