/*
 * Keeps a button's caption in the selected language: set on construction, then again at each
 * OnLocalize. The button owns the object.
 */
#include "localization/LocalizedCaption.h"

#include <QAbstractButton>

#include "localization/TextLocalization.h"

namespace Zelvat {

LocalizedCaption::LocalizedCaption(const QString& key, QAbstractButton* button)
    : QObject(button), Component(this), _key(key), _button(button) {
    OnLocalize();
}

void LocalizedCaption::OnLocalize() {
    if (!_button.isNull())
        _button->setText(TextLocalization::Get(_key));
}

}  // namespace Zelvat
