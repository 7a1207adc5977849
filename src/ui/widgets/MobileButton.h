#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include "platform/runtime/Component.h"

namespace Zelvat {

// Adapts one widget to phones and tablets when it first comes to life: hides it there when
// DisableOnMobile, and scales its size limits and its text by mobileScale (hidden or not). On a
// desktop it does nothing. Create it as a child of the widget it adapts.
class MobileButton : public QObject, public Component {
    Q_OBJECT
public:
    explicit MobileButton(QWidget* widget, bool disableOnMobile = false, float mobileScale = 1.0F);

    bool DisableOnMobile = false;
    float mobileScale = 1.0F;

protected:
    void Awake() override;

private:
    void Scale(QWidget* widget) const;
    QPointer<QWidget> _widget;
};

}  // namespace Zelvat
