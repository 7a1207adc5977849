#include "clock/widgets/StructureNoticeDisplay.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
// The letters as a share of the panel's shorter side: read across a room, below the time left.
constexpr double LetterShare = 0.045;
constexpr int SmallestLetters = 16;
}  // namespace

StructureNoticeDisplay::StructureNoticeDisplay(QWidget* parent) : QLabel(parent) {
    setObjectName(u"StructureNotice"_s);
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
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

void StructureNoticeDisplay::PlaceIn(const QSize& panel, int bottom) {
    const int letters =
        std::max(SmallestLetters, static_cast<int>(std::min(panel.width(), panel.height()) * LetterShare));
    setStyleSheet(
        u"QLabel#StructureNotice { background: rgba(240, 173, 78, 240); color: #15110a; border-radius: 14px;"
        u" padding: 6px 18px; font-size: %1px; font-weight: 700; }"_s.arg(letters));
    const int width = std::min(panel.width() - 2 * letters, std::max(sizeHint().width(), panel.width() / 2));
    const int height = heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height();
    setGeometry((panel.width() - width) / 2, bottom - height, width, height);
}

}  // namespace Zelvat
