/*
 * Builds the version text on demand and puts it into the label in Start, not in the constructor,
 * so the label is empty until then.
 */
#include "core/widgets/VersionDisplay.h"

#include "core/VersionInfo.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

VersionDisplay::VersionDisplay(QWidget* parent) : QLabel(parent), Component(this) {}

QString VersionDisplay::Text() {
    return u"v"_s + VersionInfo::ShownVersion();
}

void VersionDisplay::Start() {
    setText(Text());
}

}  // namespace Zelvat
