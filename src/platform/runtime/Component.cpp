#include "platform/runtime/Component.h"

#include <QObject>
#include <QVariant>

#include "platform/runtime/Runtime.h"

namespace Zelvat {

Component::Component(QObject* self) : _self(self) {
    Runtime::Register(this);
}

Component::~Component() {
    Runtime::Unregister(this);
}

bool Component::IsActive() const {
    // The base library has no widgets: a widget's shown state is read through its "visible" property.
    if (_self->isWidgetType())
        return _self->property("visible").toBool();
    return !_deactivated;
}

}  // namespace Zelvat
