#include "ui/widgets/CardBackdrop.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <type_traits>

#include "ui/widgets/Theme.h"

using namespace Zelvat;

namespace {
const QColor Below(40, 120, 200);

// What the widget shows over a plain colour, painted into `device` over the areas only.
template <typename Device>
QImage Shown(QWidget& widget, Device& device, const QRegion& areas) {
    device.fill(Below);
    widget.render(&device, QPoint(), areas, QWidget::DrawChildren);
    if constexpr (std::is_same_v<Device, QImage>)
        return device.convertToFormat(QImage::Format_RGB32);
    else
        return device.toImage().convertToFormat(QImage::Format_RGB32);
}

int Blended(int card, int alpha, int below) {
    return card + below * (255 - alpha) / 255;
}
}  // namespace

// The card: transparent beyond its rounded corners, its colour laid over what lies below inside, a faint
// light edge; a widget that leaves the role loses the look.
TEST(CardBackdrop, LaysTheRoundedTranslucentCardOverWhatLiesBelowWhileTheWidgetHasTheRole) {
    QWidget card;
    card.resize(300, 200);
    Theme::SetRole(&card, "card");
    Theme::SetRole(&card, "card");
    QImage image(card.size(), QImage::Format_RGB32);
    const QImage shown = Shown(card, image, QRegion(card.rect()));
    const QColor colour = QColor::fromString(QLatin1StringView(Theme::CardColor));
    const QColor inside = shown.pixelColor(150, 100);
    EXPECT_NEAR(inside.red(), Blended(colour.red() * colour.alpha() / 255, colour.alpha(), Below.red()), 1);
    EXPECT_NEAR(inside.blue(), Blended(colour.blue() * colour.alpha() / 255, colour.alpha(), Below.blue()),
                1);
    EXPECT_EQ(shown.pixelColor(0, 0), Below) << "the corner is rounded off";
    EXPECT_GT(shown.pixelColor(150, 0).red(), inside.red()) << "the edge is lighter";

    Theme::SetRole(&card, "panel");
    image.fill(Qt::black);
    EXPECT_EQ(Shown(card, image, QRegion(card.rect())).pixelColor(150, 100), Below);
}

// The clock repaints a tall area of its card every second, written in place: a few areas must show what
// the painter's drawing of the whole shows there, and nothing else.
TEST(CardBackdrop, RepaintsAreasOfATallCardInPlaceAsTheWholeShowsThem) {
    QWidget card;
    card.resize(1200, 700);
    Theme::SetRole(&card, "card");
    const QRegion areas = QRegion(0, 0, 900, 500) + QRegion(950, 100, 250, 600);
    QPixmap drawn(card.size());
    const QImage whole = Shown(card, drawn, QRegion(card.rect()));
    QImage inPlace(card.size(), QImage::Format_RGB32);
    const QImage parts = Shown(card, inPlace, areas);
    for (const QPoint at :
         {QPoint(5, 5), QPoint(0, 300), QPoint(600, 250), QPoint(1199, 699), QPoint(1000, 650)}) {
        const QColor expected = areas.contains(at) ? whole.pixelColor(at) : Below;
        const QColor pixel = parts.pixelColor(at);
        EXPECT_NEAR(pixel.red(), expected.red(), 1) << at.x() << "," << at.y();
        EXPECT_NEAR(pixel.green(), expected.green(), 1) << at.x() << "," << at.y();
        EXPECT_NEAR(pixel.blue(), expected.blue(), 1) << at.x() << "," << at.y();
    }
    EXPECT_EQ(parts.pixelColor(920, 300), Below) << "nothing outside the areas is drawn";
}

// A card is drawn from its corners and its repeated middle: it must show what drawing it whole shows, on
// a screen of one device pixel a pixel and of two.
TEST(CardBackdrop, IsDrawnAsThePainterDrawsTheWholeCard) {
    for (const qreal ratio : {1.0, 2.0}) {
        const QSize pixels(700, 300);
        QImage whole(pixels, QImage::Format_ARGB32_Premultiplied);
        whole.setDevicePixelRatio(ratio);
        whole.fill(Qt::transparent);
        QPainter painter(&whole);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QColor(255, 255, 255, 28));
        painter.setBrush(QColor::fromString(QLatin1StringView(Theme::CardColor)));
        painter.drawRoundedRect(QRectF(QPointF(0.5, 0.5), QSizeF(pixels) / ratio - QSizeF(1, 1)),
                                Theme::CornerRadius, Theme::CornerRadius);
        painter.end();
        const QImage card = CardBackdrop::Picture(pixels, ratio);
        ASSERT_EQ(card.size(), pixels);
        int worst = 0;
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x)
                for (const int shift : {0, 8, 16, 24})
                    worst = std::max(worst, std::abs(static_cast<int>((card.pixel(x, y) >> shift) & 0xff) -
                                                     static_cast<int>((whole.pixel(x, y) >> shift) & 0xff)));
        EXPECT_LE(worst, 1) << ratio;
    }
}
