#include "localization/widgets/TextLocalize.h"

#include "localization/TextLocalization.h"

namespace Zelvat {

TextLocalize::TextLocalize(const QString& key, QWidget* parent) : QLabel(parent), Component(this), _key(key) {
    // Shown right away with its text, so that layouts size it before the first frame.
    OnLocalize();
}

void TextLocalize::OnLocalize() {
    if (_key.isEmpty())
        _key = text();
    if (_key.isEmpty())
        return;
    SetValue(TextLocalization::Get(_key));
}

void TextLocalize::SetValue(const QString& value) {
    // An empty text in the table would blank the label: it keeps what it shows instead.
    if (!value.isEmpty())
        setText(value);
}

}  // namespace Zelvat
