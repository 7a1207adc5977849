#include "core/widgets/VersionDisplay.h"

#include "core/VersionInfo.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

VersionDisplay::VersionDisplay(QWidget* parent) : QLabel(parent), Component(this) {}

QString VersionDisplay::Text() {
    const QVersionNumber version = VersionInfo::Version();
    return u"v"_s +
           QVersionNumber(version.majorVersion(), version.minorVersion(), version.microVersion()).toString();
}

void VersionDisplay::Start() {
    setText(Text());
}

}  // namespace Zelvat
