#pragma once

#include <QColor>
#include <QPushButton>
#include <QString>

namespace Zelvat {

class BackgroundImage;
class TextLocalize;

// A button that shows a colour: a swatch (a picture widget with that colour) and a localized caption.
class ColorButton : public QPushButton {
    Q_OBJECT
public:
    explicit ColorButton(const QString& captionKey, QWidget* parent = nullptr);

    BackgroundImage* Swatch() const { return _swatch; }
    QColor SwatchColor() const;
    void SetSwatchColor(const QColor& color);

private:
    BackgroundImage* _swatch;
    TextLocalize* _caption;
};

}  // namespace Zelvat
