#include "lan/host/widgets/JoinCodeDisplay.h"

#include <qrencode.h>

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <memory>

#include "lan/host/JoinAddress.h"
#include "localization/TextLocalization.h"
#include "platform/log/Debug.h"
#include "ui/widgets/Theme.h"

using namespace Qt::StringLiterals;

namespace Zelvat {

namespace {
constexpr int PreferredCodeSide = 150;
constexpr int TextWidth = 200;
// Narrower than this beside the code, the text goes under it, the address alone.
constexpr int MinTextWidth = 150;
constexpr int AddressLineHeight = 22;
// Smaller than this the address is no longer read from a metre: it wraps instead.
constexpr int SmallestAddressPixels = 10;
}  // namespace

JoinCodeDisplay::JoinCodeDisplay(QWidget* parent) : QWidget(parent) {}

void JoinCodeDisplay::SetAddress(const QString& address) {
    if (address == _address)
        return;
    _address = address;
    _code = address.isEmpty() ? QImage() : Encode(address);
    updateGeometry();
    update();
    emit addressChanged();
}

void JoinCodeDisplay::RefreshAddresses() {
    _addresses = JoinAddress::CurrentAll();
    if (_addresses.contains(_address))
        return;
    SetAddress(_addresses.isEmpty() ? QString() : _addresses.first());
}

void JoinCodeDisplay::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    _addresses = JoinAddress::CurrentAll();
    SetAddress(_addresses.isEmpty() ? QString() : _addresses.first());
}

void JoinCodeDisplay::ShowNextAddress() {
    RefreshAddresses();
    if (_addresses.size() < 2)
        return;
    const qsizetype shown = _addresses.indexOf(_address);
    SetAddress(_addresses[(shown + 1) % _addresses.size()]);
}

// The press is taken, or the release would go to the clock beneath and the tap never reach the code.
void JoinCodeDisplay::mousePressEvent(QMouseEvent* event) {
    event->setAccepted(event->button() == Qt::LeftButton);
}

void JoinCodeDisplay::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        ShowNextAddress();
    QWidget::mouseReleaseEvent(event);
}

QImage JoinCodeDisplay::Encode(const QString& address) {
    const QByteArray text = address.toUtf8();
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString8bit(text.constData(), 0, QR_ECLEVEL_M), &QRcode_free);
    if (code == nullptr) {
        Debug::LogWarning(u"Could not make the join code of "_s + address);
        return {};
    }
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

bool JoinCodeDisplay::TextBeside() const {
    return width() >= height() + Theme::Spacing + MinTextWidth;
}

QRect JoinCodeDisplay::CodeRect() const {
    if (_code.isNull())
        return {};
    const int modules = _code.width();
    const int available = TextBeside() ? height() : std::min(width(), height() - AddressLineHeight);
    // Whole pixels per module: a blurred edge between modules is what makes a reader give up.
    const int moduleSize = std::max(available / modules, 1);
    const int side = moduleSize * modules;
    if (TextBeside())
        return {0, (height() - side) / 2, side, side};
    return {(width() - side) / 2, 0, side, side};
}

QSize JoinCodeDisplay::sizeHint() const {
    return {PreferredCodeSide + Theme::Spacing + TextWidth, PreferredCodeSide};
}

QFont JoinCodeDisplay::AddressFont(int width, int largest) const {
    QFont shown = font();
    shown.setBold(true);
    for (int pixels = largest; pixels > SmallestAddressPixels; --pixels) {
        shown.setPixelSize(pixels);
        if (QFontMetrics(shown).horizontalAdvance(_address) <= width)
            return shown;
    }
    shown.setPixelSize(SmallestAddressPixels);
    return shown;
}

void JoinCodeDisplay::ToggleShown() {
    setHidden(!isHidden());
}

void JoinCodeDisplay::paintEvent(QPaintEvent* event) {
    (void)event;
    if (_code.isNull())
        return;
    QPainter painter(this);
    const QRect code = CodeRect();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(code, _code);

    painter.setPen(QColor(QString::fromLatin1(Theme::TextColor)));
    if (!TextBeside()) {
        // Narrow: the address alone, under the code.
        painter.setFont(AddressFont(width(), Theme::CaptionPixelSize));
        painter.drawText(QRect(0, code.bottom() + 1, width(), height() - code.height()),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextWrapAnywhere, _address);
        return;
    }
    // Beside the code: the address at its foot, the caption above it.
    const QRect text(code.right() + 1 + Theme::Spacing, code.top(), width() - code.width() - Theme::Spacing,
                     code.height());
    QFont font = AddressFont(text.width(), Theme::BodyPixelSize);
    painter.setFont(font);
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
