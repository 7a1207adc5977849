#include "localization/widgets/LocalizedCaption.h"

#include <QAbstractButton>

#include "localization/TextLocalization.h"

namespace Zelvat {

LocalizedCaption::LocalizedCaption(const QString& key, QAbstractButton* button)
    : QObject(button), Component(this), _key(key), _button(button) {
    OnLocalize();
}

void LocalizedCaption::OnLocalize() {
    if (_button.isNull())
        return;
    // Like a localized label, an empty text in the table leaves the caption as it was.
    const QString caption = TextLocalization::Get(_key);
    if (!caption.isEmpty())
        _button->setText(caption);
}

}  // namespace Zelvat
