/*
 * Draws an address as a QR code, with a caption and the address itself beside it. The address is
 * read again whenever the widget is shown, and a changed one is encoded once into an image with
 * one pixel per module. Painting only scales that image up, and a null image means that nothing is
 * drawn.
 */
#include "lan/widgets/JoinCodeDisplay.h"

#include <qrencode.h>

#include <QPainter>
#include <memory>

#include "lan/JoinAddress.h"
#include "localization/TextLocalization.h"
#include "platform/Debug.h"
#include "ui/widgets/Theme.h"

using namespace Qt::StringLiterals;

namespace Zelvat {

namespace {
constexpr int PreferredCodeSide = 180;
constexpr int TextWidth = 220;
}  // namespace

JoinCodeDisplay::JoinCodeDisplay(QWidget* parent) : QWidget(parent) {
    // Mouse events go to whatever lies beneath, as if this widget were not there.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void JoinCodeDisplay::SetAddress(const QString& address) {
    // An unchanged address keeps its image, so showing the widget again costs no new encoding.
    if (address == _address)
        return;
    _address = address;
    _code = address.isEmpty() ? QImage() : Encode(address);
    updateGeometry();
    update();
}

void JoinCodeDisplay::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    SetAddress(JoinAddress::Current());
}

QImage JoinCodeDisplay::Encode(const QString& address) {
    const QByteArray text = address.toUtf8();
    // Version 0 lets the library choose the smallest symbol that holds the text. The symbol must
    // be released with QRcode_free, which the unique_ptr does on both ways out.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString8bit(text.constData(), 0, QR_ECLEVEL_M), &QRcode_free);
    if (code == nullptr) {
        Debug::LogWarning(u"Could not make the join code of "_s + address);
        return {};
    }
    // The quiet zone goes on both sides: with a zone of 4, a 25-module code would make an image of
    // 33 pixels.
    const int side = code->width + 2 * QuietZone;
    QImage image(side, side, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    for (int row = 0; row < code->width; ++row) {
        for (int column = 0; column < code->width; ++column) {
            // The lowest bit of each byte is the module's colour; the others say what the module is for.
            if ((code->data[row * code->width + column] & 1U) != 0)
                image.setPixel(column + QuietZone, row + QuietZone, qRgb(0, 0, 0));
        }
    }
    return image;
}

QRect JoinCodeDisplay::CodeRect() const {
    if (_code.isNull())
        return {};
    const int modules = _code.width();
    // The code may take the full height but at most half the width, which leaves the rest to the
    // text. At 400 by 180 with 33 modules, 180 / 33 gives 5 pixels each, a side of 165 and a top
    // of 7.
    const int available = std::min(height(), width() / 2);
    // Whole pixels per module: a blurred edge between modules is what makes a reader give up.
    const int moduleSize = std::max(available / modules, 1);
    const int side = moduleSize * modules;
    return {0, (height() - side) / 2, side, side};
}

QSize JoinCodeDisplay::sizeHint() const {
    return {PreferredCodeSide + TextWidth, PreferredCodeSide};
}

void JoinCodeDisplay::paintEvent(QPaintEvent* event) {
    (void)event;
    if (_code.isNull())
        return;
    QPainter painter(this);
    const QRect code = CodeRect();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(code, _code);

    const QRect text(code.right() + Theme::Spacing, code.top(), width() - code.width() - Theme::Spacing,
                     code.height());
    // The address at the foot of the code, the caption above it.
    QFont font = painter.font();
    font.setPixelSize(Theme::BodyPixelSize);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(QString::fromLatin1(Theme::TextColor)));
    // Receives the area the address really took, which may be several wrapped lines, so that the
    // caption can end above it.
    QRect address;
    painter.drawText(text, Qt::AlignLeft | Qt::AlignBottom | Qt::TextWrapAnywhere, _address, &address);

    font.setPixelSize(Theme::CaptionPixelSize);
    font.setBold(false);
    painter.setFont(font);
    painter.setPen(QColor(QString::fromLatin1(Theme::MutedTextColor)));
    painter.drawText(text.adjusted(0, 0, 0, -address.height() - Theme::Spacing / 2),
                     Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap,
                     TextLocalization::Get(u"JoinCodeCaption"_s));
}

}  // namespace Zelvat
