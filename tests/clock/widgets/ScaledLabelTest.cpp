#include "clock/widgets/ScaledLabel.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <cstdlib>

#include "clock/widgets/PaintedAreas.h"

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

namespace {

// The box of the pixels that the text painted, told from the ground by the colour of the top left corner.
QRect InkBox(const QPixmap& picture) {
    const QImage image = picture.toImage().convertToFormat(QImage::Format_RGB32);
    const int ground = qGray(image.pixel(0, 0));
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (std::abs(qGray(image.pixel(x, y)) - ground) > 100)
                box |= QRect(x, y, 1, 1);
    return box;
}

ScaledLabel* Shown(ScaledLabel& label, const QString& text) {
    label.SetColor(u"#000000"_s);
    label.resize(900, 260);
    label.setText(text);
    return &label;
}

// Large digits drawn once and copied must land where the label itself would have drawn them.
TEST(ScaledLabel, LargeTextFromDrawnCharactersLandsWhereTheLabelDrawsIt) {
    ScaledLabel scaled(u"00:00:00"_s, 20);
    Shown(scaled, u"01:23:45"_s);
    const QRect drawn = InkBox(scaled.grab());  // the grab lays the label out, which fits its font
    ASSERT_GT(scaled.PixelSize(), 100);
    QLabel plain;
    plain.setStyleSheet(scaled.styleSheet());
    plain.setAlignment(scaled.alignment());
    plain.resize(scaled.size());
    plain.setText(scaled.text());
    const QRect expected = InkBox(plain.grab());
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_LE(std::abs(drawn.left() - expected.left()), 3);
    EXPECT_LE(std::abs(drawn.right() - expected.right()), 3);
    EXPECT_LE(std::abs(drawn.top() - expected.top()), 2);
    EXPECT_LE(std::abs(drawn.bottom() - expected.bottom()), 2);
}

// Filling every glyph of the clock's big digits as a path at each paint was most of what a running clock
// cost: a new second draws only the characters not drawn before.
TEST(ScaledLabel, EverySecondDrewItsDigitsAnew) {
    ScaledLabel scaled(u"00:00:00"_s, 20);
    Shown(scaled, u"00:20:00"_s);
    scaled.grab();
    EXPECT_EQ(scaled.DrawnCharacters(), 3) << "0, 2 and the colon";
    scaled.setText(u"00:19:59"_s);
    scaled.grab();
    EXPECT_EQ(scaled.DrawnCharacters(), 6) << "and then 1, 9 and 5";
}

// The time changes each second, mostly in its last character: only the characters that changed are
// repainted, a text of another length repaints the whole, and either way the window then shows what a
// whole repaint of the new text shows.
TEST(ScaledLabel, AChangingTimeRepaintsTheCharactersThatChangedAndShowsTheNewText) {
    struct Case {
        QString from, to;
        double mostOfTheWidth;
    };
    for (const Case& change : {Case{u"00:18:59"_s, u"00:18:58"_s, 0.34},
                               Case{u"00:19:00"_s, u"00:18:59"_s, 0.7}, Case{u"18:59"_s, u"118:59"_s, 1.0}}) {
        QWidget window;
        window.setStyleSheet(u"background: #204060;"_s);
        window.resize(900, 260);
        ScaledLabel scaled(u"00:00:00"_s, 20, &window);
        scaled.SetFigure(3, 0.5);
        Shown(scaled, change.from);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(20);
        const PaintedAreas painted(&scaled);
        scaled.SetChangingText(change.to);
        QTest::qWait(20);
        EXPECT_EQ(scaled.text(), change.to);
        ASSERT_FALSE(painted.areas.isEmpty()) << change.to.toStdString();
        EXPECT_LE(painted.areas.boundingRect().width(), scaled.width() * change.mostOfTheWidth)
            << change.to.toStdString();
        const QImage shown = window.screen()->grabWindow(window.winId()).toImage();
        scaled.update();
        QTest::qWait(20);
        EXPECT_EQ(shown, window.screen()->grabWindow(window.winId()).toImage()) << change.to.toStdString();
    }
}

}  // namespace
