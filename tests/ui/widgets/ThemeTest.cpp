/*
 * Measures the look as Qt renders it: widgets are styled and sized, packaged icons are drawn into
 * images whose alpha is scanned, and the window icon is asked for its sizes. The first test swaps
 * in a message handler that fills a list shared at namespace level, and puts the previous handler
 * back before it checks. The last test reads the process's own memory map, so it needs Linux and a
 * process where earlier tests have loaded nothing.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

#include "support/TestEnvironment.h"
#include "ui/widgets/Theme.h"

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

namespace {
// At namespace level because qInstallMessageHandler takes a plain function pointer, which cannot
// capture a local list.
QStringList parseComplaints;

void RecordParseComplaints(QtMsgType, const QMessageLogContext&, const QString& message) {
    if (message.contains(u"stylesheet"_s, Qt::CaseInsensitive))
        parseComplaints << message;
}

int ShownFontPixels(QWidget& widget) {
    // The sheet's font reaches a widget when it is polished; before that, font() may still give
    // the default. QFontInfo then reports the size of the font really matched, not the one
    // requested.
    widget.ensurePolished();
    return QFontInfo(widget.font()).pixelSize();
}
}  // namespace

// A typo in the sheet is not an error: Qt drops the whole sheet with a warning and the app turns grey.
TEST(Theme, TheSheetParsesAndGivesTouchSizedControlsAndReadableText) {
    const QtMessageHandler previous = qInstallMessageHandler(RecordParseComplaints);
    Theme::Apply(*static_cast<QApplication*>(QCoreApplication::instance()));
    QWidget window;
    QPushButton primary(u"Start"_s, &window);
    Theme::SetRole(&primary, "primary");
    QPushButton plain(u"Cancel"_s, &window);
    QLabel body(u"Players"_s, &window);
    QLabel caption(u"Buy-in"_s, &window);
    Theme::SetRole(&caption, "caption");
    QLabel title(u"Tournaments"_s, &window);
    Theme::SetRole(&title, "title");
    window.show();
    qInstallMessageHandler(previous);

    EXPECT_TRUE(parseComplaints.isEmpty()) << parseComplaints.join(u'\n').toStdString();
    // No layout sizes these children, so the hint is measured instead of the actual height.
    EXPECT_GE(primary.sizeHint().height(), 48);
    EXPECT_GE(plain.sizeHint().height(), 48);
    EXPECT_GE(ShownFontPixels(body), 16);
    EXPECT_GE(ShownFontPixels(caption), 16);
    EXPECT_GT(ShownFontPixels(title), ShownFontPixels(body));
}

TEST(Theme, EveryPackagedIconDraws) {
    QDirIterator icons(u":/icons"_s);
    int count = 0;
    while (icons.hasNext()) {
        const QString name = QFileInfo(icons.next()).baseName();
        const QImage drawn = Theme::Icon(name).pixmap(48, 48).toImage();
        ASSERT_FALSE(drawn.isNull()) << name.toStdString();
        bool painted = false;
        // Both loops stop at the first pixel that is not fully transparent. A blank image is not
        // null, so it fails here and not above.
        for (int y = 0; y < drawn.height() && !painted; ++y)
            for (int x = 0; x < drawn.width() && !painted; ++x)
                painted = qAlpha(drawn.pixel(x, y)) > 0;
        EXPECT_TRUE(painted) << name.toStdString();
        ++count;
    }
    // Without this, an empty icon folder would pass with nothing checked.
    EXPECT_GT(count, 0);
}

// The window manager is sent the icon at the sizes it takes, drawn: setting it must load neither an SVG
// engine nor a picture plugin, which would stay loaded for nothing else.
TEST(Theme, TheWindowIconHoldsItsDrawnSizesAndLoadsNoPlugin) {
    if (TestSupport::RanInAFreshProcess())
        return;
    Theme::ApplyWindowIcon();
    const QIcon icon = QApplication::windowIcon();
    EXPECT_EQ(icon.availableSizes(), QList<QSize>({{16, 16}, {32, 32}, {64, 64}, {128, 128}}));
    const QImage large = icon.pixmap(128, 128).toImage();
    ASSERT_EQ(large.size(), QSize(128, 128));
    EXPECT_GT(qAlpha(large.pixel(64, 64)), 0) << "drawn";
    QFile maps(u"/proc/self/maps"_s);
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    // The map names each mapped library by its path, so a loaded plugin shows up as text.
    const QByteArray mapped = maps.readAll();
    EXPECT_FALSE(mapped.contains("Qt6Svg")) << "an SVG engine is loaded";
    EXPECT_FALSE(mapped.contains("imageformats")) << "a picture plugin is loaded";
}
