#pragma once

#include <QFont>
#include <QImage>
#include <QList>
#include <QString>
#include <QWidget>

namespace Zelvat {

// The join code on the host's clock: a QR code of the browser view's address, with the address as text
// beside it, so that players can follow the clock on their phones. Small and quiet; the code keeps whole,
// square modules and its quiet zone at every size, so that a phone reads it from a metre.
class JoinCodeDisplay : public QWidget {
    Q_OBJECT
public:
    // Modules of white around the code, as QR readers expect.
    static constexpr int QuietZone = 4;

    explicit JoinCodeDisplay(QWidget* parent = nullptr);

    // The address to show ("http://192.168.1.20:4567/"); an empty one shows nothing, as when the host has
    // no network. Each time the display is shown it takes the host's current address (JoinAddress).
    void SetAddress(const QString& address);
    QString Address() const { return _address; }

    // Takes the host's addresses anew, keeping the one shown while the host still has it: the host may have
    // joined or left a network while the clock was open.
    void RefreshAddresses();

    // The code with its quiet zone, one pixel per module, dark modules black; null without an address or
    // when the address cannot be encoded.
    const QImage& CodeImage() const { return _code; }

    // Where the code is painted in the widget.
    QRect CodeRect() const;

    QSize sizeHint() const override;

    // The font for the address: the largest up to `largest` pixels in which it fits on one line of
    // `width`, as a phone's camera app shows an address and a player types it.
    QFont AddressFont(int width, int largest) const;

    // Hides a shown code and shows a hidden one: the clock's key and button for it.
    void ToggleShown();

    // The host's other addresses, one a tap: a host on two networks (a container's bridge beside the
    // Wi-Fi) may have put first one that the phones cannot reach.
    void ShowNextAddress();

    // The QR code of a text with its quiet zone, one pixel per module; null when it cannot be encoded.
    static QImage Encode(const QString& address);

signals:
    // The shown address changed, or went: an empty one leads nowhere.
    void addressChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // A laptop may have joined another network since the clock was last open.
    void showEvent(QShowEvent* event) override;

private:
    // The caption and address beside the code when there is room; under it otherwise.
    bool TextBeside() const;

    QString _address;
    QImage _code;
    // The host's addresses as they were when they were last looked at.
    QList<QString> _addresses;
};

}  // namespace Zelvat
