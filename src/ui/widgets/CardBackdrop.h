#pragma once

#include <QImage>
#include <QObject>

class QPaintEvent;
class QWidget;

namespace Zelvat {

// The look of the "card" role: a rounded, translucent dark area with a faint edge, under the card's own
// painting. Its corners are drawn once, small, and laid with its repeated middle over what lies below at
// each paint, in place where it can be: the clock's time repaints its card every second, and the raster
// engine would blend a tall area of it across pool threads it starts anew each time.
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
    // The card drawn at a size just past its corners, in device pixels.
    struct Patch {
        QImage image;
        int corner = 0;
        qreal ratio = 0;
        // The patch's row or column that a card's row or column `at` of `length` shows.
        int Source(int at, int length) const;
        // Whether a card of the size is wider and taller than the patch, and so can be made of it.
        bool Covers(QSize pixels) const;
    };
    static Patch MakePatch(qreal ratio);

    explicit CardBackdrop(QWidget* card);
    void Paint(QWidget& card, const QPaintEvent& event);
    // Lays the card's `pixels` (in the card's device pixels) over the target's, from `at` on.
    void BlendInPlace(const QRect& pixels, QImage& target, QPoint at, QSize card) const;

    Patch _patch;
};

}  // namespace Zelvat
