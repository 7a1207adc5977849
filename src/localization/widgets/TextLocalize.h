#pragma once

#include <QLabel>
#include <QString>

#include "platform/runtime/Component.h"

namespace Zelvat {

// A label that shows the localized text of its key and follows every change of language. Created without
// a key, it takes its own text as the key at its first refresh and keeps that key from then on.
class TextLocalize : public QLabel, public Component {
    Q_OBJECT
public:
    explicit TextLocalize(const QString& key = {}, QWidget* parent = nullptr);

    const QString& Key() const { return _key; }

public slots:
    // Also reached by name, through the "OnLocalize" notification of a language change.
    void OnLocalize();

protected:
    void OnEnable() override { OnLocalize(); }
    void Start() override { OnLocalize(); }

private:
    void SetValue(const QString& value);

    QString _key;
};

}  // namespace Zelvat
