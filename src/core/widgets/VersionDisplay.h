#pragma once

#include <QLabel>

#include "platform/runtime/Component.h"

namespace Zelvat {

// A label that shows the app's version as "v<major>.<minor>.<build>" once it first comes to life.
class VersionDisplay : public QLabel, public Component {
    Q_OBJECT
public:
    explicit VersionDisplay(QWidget* parent = nullptr);

    static QString Text();

protected:
    void Start() override;
};

}  // namespace Zelvat
