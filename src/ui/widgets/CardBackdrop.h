#pragma once

#include <QImage>
#include <QObject>

class QPaintEvent;
class QWidget;

namespace Zelvat {

// The look of the "card" role: a rounded, translucent dark area with a faint edge, under the card's own
// painting. It is drawn once for each size of the card and laid over what lies below at each paint, in
// place where it can be: the clock's time repaints its card every second, and the raster engine would
// blend a tall area of it across pool threads it starts anew each time.
class CardBackdrop : public QObject {
    Q_OBJECT
public:
    // Gives `card` the look (once, however often asked); `Detach` takes it away again.
    static void Attach(QWidget* card);
    static void Detach(QWidget* widget);

    // The card's look at a size in device pixels, premultiplied.
    static QImage Picture(QSize pixels, qreal ratio);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit CardBackdrop(QWidget* card);
    void Paint(QWidget& card, const QPaintEvent& event);
    const QImage& PictureFor(const QWidget& card);

    QImage _picture;
};

}  // namespace Zelvat
