/*
 * Empties containers of their child widgets, finds the checked button of a group and formats
 * seconds as clock text. The widget helpers accept null, and the formatter first brings its input
 * into a range it can convert to integers.
 */
#include "core/widgets/Extensions.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QList>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "platform/runtime/Runtime.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
// Far beyond any tournament, and small enough that the hours fit a 64-bit integer.
constexpr double LargestTime = 3600.0 * 1e9;

// Pads the digits without their sign, so that -1 reads -01; longer numbers such as 100 keep all
// their digits.
QString TwoDigits(qint64 value) {
    const QString digits = QString::number(value < 0 ? -value : value).rightJustified(2, u'0');
    return value < 0 ? u'-' + digits : digits;
}
}  // namespace

void Extensions::DestroyChildren(QWidget* container) {
    if (container == nullptr)
        return;
    const QList<QWidget*> children = container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        QWidget* child = *it;
        Runtime::Destroy(child);
        // The child is still alive here, as its deletion is deferred. It is hidden before it is
        // detached because a widget without a parent is a window of its own.
        child->hide();
        child->setParent(nullptr);
    }
}

QAbstractButton* Extensions::GetActive(const QButtonGroup* group) {
    if (group == nullptr)
        return nullptr;
    const QList<QAbstractButton*> buttons = group->buttons();
    const auto found = std::find_if(buttons.begin(), buttons.end(),
                                    [](const QAbstractButton* button) { return button->isChecked(); });
    return found != buttons.end() ? *found : nullptr;
}

QString Extensions::ToHHMMSS(float time) {
    // NaN has to go first, since clamping would let it through; infinities end at the bounds
    // below.
    if (std::isnan(time))
        time = 0.0F;
    time = static_cast<float>(std::clamp(static_cast<double>(time), -LargestTime, LargestTime));
    // Each step takes the whole units and passes on the rest: 3725 gives 1 hour, leaving 125, then
    // 2 minutes, leaving 5, and reads 01:02:05.
    const float hf = std::floor(time / 3600.0F);
    const float r = time - hf * 3600.0F;
    const float mf = std::floor(r / 60.0F);
    const auto seconds = static_cast<qint64>(r - mf * 60.0F);
    return TwoDigits(static_cast<qint64>(hf)) + u':' + TwoDigits(static_cast<qint64>(mf)) + u':' +
           TwoDigits(seconds);
}

}  // namespace Zelvat
