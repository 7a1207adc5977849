/*
 * Joins the notices into one strip that hides when there are none, and sizes and centres it in the
 * area it is given.
 */
#include "clock/widgets/StructureNoticeDisplay.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
// The letters as a share of the panel's shorter side: read across a room, well below the time left.
constexpr double LetterShare = 0.028;
constexpr int SmallestLetters = 14;
}  // namespace

StructureNoticeDisplay::StructureNoticeDisplay(QWidget* parent) : QLabel(parent) {
    setObjectName(u"StructureNotice"_s);
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    // Presses go through to the widgets the strip covers.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void StructureNoticeDisplay::Show(const QStringList& texts) {
    const QString text = texts.join(u"  \u00b7  "_s);
    if (text == this->text() && isVisible() == !texts.isEmpty())
        return;
    setText(text);
    setVisible(!texts.isEmpty());
    if (!texts.isEmpty())
        raise();
}

void StructureNoticeDisplay::PlaceIn(const QRect& area, const QSize& panel) {
    // A panel of 1920 by 1080 gives 1080 * 0.028 = 30 pixels; one 400 wide gives 11, raised to 14.
    const int letters =
        std::max(SmallestLetters, static_cast<int>(std::min(panel.width(), panel.height()) * LetterShare));
    // Comes before the measuring below, since the size hint depends on this font size and padding.
    setStyleSheet(
        u"QLabel#StructureNotice { background: rgb(240, 173, 78); color: #15110a; border-radius: 12px;"
        u" padding: 4px 14px; font-size: %1px; font-weight: 700; }"_s.arg(letters));
    const int width = std::min(area.width(), sizeHint().width());
    // A strip cut to the area's width wraps, so its height is asked for that width.
    const int height = heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height();
    setGeometry(area.x() + (area.width() - width) / 2, area.y(), width, height);
}

}  // namespace Zelvat
