#include "editing/LocalizedCaption.h"

#include <QPushButton>

#include "localization/TextLocalization.h"

namespace Zelvat {

LocalizedCaption::LocalizedCaption(const QString& key, QAbstractButton* button)
    : QObject(button), Component(this), _key(key), _button(button) {
    OnLocalize();
}

QPushButton* LocalizedCaption::NewButton(const QString& key, const char* role, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(key);
    button->setProperty("role", QString::fromLatin1(role));
    new LocalizedCaption(key, button);
    return button;
}

void LocalizedCaption::OnLocalize() {
    if (!_button.isNull())
        _button->setText(TextLocalization::Get(_key));
}

}  // namespace Zelvat
