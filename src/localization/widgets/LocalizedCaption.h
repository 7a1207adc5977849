#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include "platform/runtime/Component.h"

class QAbstractButton;

namespace Zelvat {

// Keeps a button's caption (a push button, a check box) showing the localized text of a key, through
// every change of language. It lives as a child of the button.
class LocalizedCaption : public QObject, public Component {
    Q_OBJECT
public:
    LocalizedCaption(const QString& key, QAbstractButton* button);

    const QString& Key() const { return _key; }

public slots:
    // Also reached by name, through the "OnLocalize" notification of a language change.
    void OnLocalize();

protected:
    void OnEnable() override { OnLocalize(); }

private:
    QString _key;
    QPointer<QAbstractButton> _button;
};

}  // namespace Zelvat
