/*
 * Checks small widget helpers: emptying a container, finding the checked button of a group and
 * writing a time as text. Row is a widget that is also a component and notes its name when it is
 * disabled, so the order of destruction can be read from a list.
 */
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>
#include <QWidget>
#include <limits>

#include "core/widgets/Extensions.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Runtime.h"

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

namespace {
class Row : public QWidget, public Component {
public:
    Row(QStringList& disabled, const QString& name, QWidget* parent)
        : QWidget(parent), Component(this), _disabled(disabled) {
        setObjectName(name);
    }

protected:
    void OnDisable() override { _disabled << objectName(); }

private:
    // The list belongs to the test and must outlive the rows.
    QStringList& _disabled;
};
}  // namespace

TEST(Extensions, DestroyChildrenEmptiesTheContainerAtOnceFromLastToFirst) {
    QStringList disabled;
    QWidget container;
    auto* layout = new QVBoxLayout(&container);
    QList<QPointer<QWidget>> rows;
    for (const QString& name : {u"first"_s, u"second"_s, u"third"_s}) {
        auto* row = new Row(disabled, name, &container);
        layout->addWidget(row);
        rows << row;
    }
    // Sits inside the second row and not in the layout. It shows that a nested component is
    // disabled too, after its parent and before the next row: "second", "inner", "first".
    new Row(disabled, u"inner"_s, rows[1]);
    container.show();
    // The rows are woken first, so that there is something to disable; none may have been disabled
    // by then.
    Runtime::WakeAll();
    ASSERT_TRUE(disabled.isEmpty());

    Extensions::DestroyChildren(&container);

    EXPECT_EQ(disabled, (QStringList{u"third"_s, u"second"_s, u"inner"_s, u"first"_s}));
    // The container has to look empty straight away, even if the rows themselves are still waiting
    // for their deletion.
    EXPECT_TRUE(container.findChildren<QWidget*>().isEmpty());
    EXPECT_EQ(layout->count(), 0);
    EXPECT_EQ(container.layout(), layout) << "the container keeps its layout for the rebuilt list";

    // No event loop runs in the test, so deferred deletions are delivered by hand; then the
    // guarded pointers must have turned null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QPointer<QWidget>& row : rows)
        EXPECT_TRUE(row.isNull());
}

TEST(Extensions, GetActiveGivesTheFirstCheckedButtonOrNone) {
    QWidget parent;
    QButtonGroup group;
    // An exclusive group would uncheck one button when another is checked, and two are needed
    // here.
    group.setExclusive(false);
    QList<QPushButton*> buttons;
    for (int i = 0; i < 3; ++i) {
        buttons << new QPushButton(&parent);
        buttons.last()->setCheckable(true);
        group.addButton(buttons.last());
    }
    EXPECT_EQ(Extensions::GetActive(&group), nullptr);
    EXPECT_EQ(Extensions::GetActive(nullptr), nullptr);

    // The last button is checked before the middle one, yet the middle one is expected: the order
    // in the group decides, not the order of checking. A null group gives null, like a group with
    // nothing checked.
    buttons[2]->setChecked(true);
    buttons[1]->setChecked(true);
    EXPECT_EQ(Extensions::GetActive(&group), buttons[1]);
}

// Unlike TimeString, the hours may pass 99 and negative times are not held at zero. For -1 s the
// hours are rounded down to -1 and the rest counts up from there: -3600 + 59 * 60 + 59 = -1, hence
// "-01:59:59".
TEST(Extensions, ToHHMMSSPadsToTwoDigitsWithoutLimitingTheHours) {
    const struct {
        float time;
        QString text;
    } cases[] = {
        {0.0F, u"00:00:00"_s},   {3725.9F, u"01:02:05"_s},
        {59.99F, u"00:00:59"_s}, {360000.0F, u"100:00:00"_s},
        {-1.0F, u"-01:59:59"_s}, {std::numeric_limits<float>::quiet_NaN(), u"00:00:00"_s},
    };
    for (const auto& each : cases)
        EXPECT_EQ(Extensions::ToHHMMSS(each.time), each.text) << "at " << each.time;
    // Far beyond any tournament: held at a bound, still a well-formed text.
    EXPECT_TRUE(Extensions::ToHHMMSS(std::numeric_limits<float>::infinity()).startsWith(u"1000000000:"_s));
}
