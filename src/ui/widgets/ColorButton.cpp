/*
 * Puts a fixed square swatch and a caption in a row laid out inside the push button itself. The
 * colour has no copy in the button: reading and setting it both go to the swatch.
 */
#include "ui/widgets/ColorButton.h"

#include <QBoxLayout>

#include "localization/widgets/TextLocalize.h"
#include "ui/widgets/BackgroundImage.h"
#include "ui/widgets/Theme.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
constexpr int SwatchSize = 36;
}  // namespace

ColorButton::ColorButton(const QString& captionKey, QWidget* parent)
    : QPushButton(parent), _swatch(new BackgroundImage(this)), _caption(new TextLocalize(captionKey, this)) {
    _swatch->setObjectName(u"Swatch"_s);
    _swatch->setFixedSize(SwatchSize, SwatchSize);
    _caption->setObjectName(u"Caption"_s);
    // Clicks go to the button, whatever part of it is touched.
    _swatch->setAttribute(Qt::WA_TransparentForMouseEvents);
    _caption->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* content = new QHBoxLayout(this);
    // A push button's own size hint knows nothing of child widgets, so the row's minimum size is
    // imposed on the button.
    content->setSizeConstraint(QLayout::SetMinimumSize);
    content->setContentsMargins(Theme::Spacing, Theme::Spacing / 2, Theme::Margin, Theme::Spacing / 2);
    content->setSpacing(Theme::Spacing);
    content->addWidget(_swatch);
    content->addWidget(_caption, 1);
}

QColor ColorButton::SwatchColor() const {
    return _swatch->Color();
}

void ColorButton::SetSwatchColor(const QColor& color) {
    _swatch->SetColor(color);
}

}  // namespace Zelvat
