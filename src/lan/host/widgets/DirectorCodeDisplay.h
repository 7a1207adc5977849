#pragma once

#include <QImage>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

namespace Zelvat {

class DirectorChannel;

// The director code over the host's clock: a QR code of the remote page's address with a fresh token,
// and the token's first characters to type. Each showing makes a new code; hiding it, its use or its two
// minutes end it. It keeps itself in the middle of its parent.
class DirectorCodeDisplay : public QWidget {
    Q_OBJECT
public:
    explicit DirectorCodeDisplay(QWidget* parent);

    void ToggleShown();
    // What is shown: the address in the QR code and the code to type; empty while hidden.
    QString Address() const { return _address; }
    QString Typed() const { return _typed; }
    const QImage& CodeImage() const { return _code; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static DirectorChannel* Channel();
    void Center();
    void HideWhenGone();

    QString _address;
    QString _typed;
    QImage _code;
    QTimer _expiry;
    QPointer<DirectorChannel> _channel;
};

}  // namespace Zelvat
