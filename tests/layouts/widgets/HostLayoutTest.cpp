#include <gtest/gtest.h>

#include <QSet>
#include <memory>

#include "layouts/widgets/HostLayout.h"
#include "layouts/widgets/MainWindow.h"
#include "layouts/widgets/ViewerLayout.h"
#include "ui/widgets/UIDialog.h"

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

namespace {
struct Built {
    const char* name;
    MainWindow* (*build)();
};

void PrintTo(const Built& built, std::ostream* out) {
    *out << built.name;
}

QStringList PanelNamesBelow(QWidget* parent) {
    QStringList names;
    for (UIDialog* panel : parent->findChildren<UIDialog*>())
        names << panel->objectName();
    names.sort();
    return names;
}
}  // namespace

class Layouts : public ::testing::TestWithParam<Built> {};

// A builder called for one orientation only, a panel named apart from its class or one left at its
// built size would each break turning the device or opening by name.
TEST_P(Layouts, BothSetsHoldTheSameKnownPanelsEachFillingTheWindow) {
    const QSet<QString> known = {
        u"TournamentSelection"_s, u"TournamentEdit"_s, u"GameControl"_s, u"Settings"_s,
        u"ColorSettings"_s,       u"MessagePanel"_s,   u"Loading"_s};
    std::unique_ptr<MainWindow> window(GetParam().build());
    window->resize(1000, 700);
    window->show();  // a hidden window gets its resize only when shown
    const QStringList landscape = PanelNamesBelow(window->PanelsParent(Orientation::Landscape));
    EXPECT_EQ(landscape, PanelNamesBelow(window->PanelsParent(Orientation::Portrait)));
    EXPECT_EQ(QSet<QString>(landscape.begin(), landscape.end()).size(), landscape.size())
        << "a name once per set";
    for (Orientation orientation : {Orientation::Landscape, Orientation::Portrait}) {
        for (UIDialog* panel : window->PanelsParent(orientation)->findChildren<UIDialog*>()) {
            EXPECT_TRUE(known.contains(panel->objectName())) << panel->objectName().toStdString();
            EXPECT_EQ(panel->parentWidget(), window->PanelsParent(orientation));
            EXPECT_EQ(panel->geometry(), QRect(0, 0, 1000, 700)) << panel->objectName().toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, Layouts,
                         ::testing::Values(Built{"Host", &HostLayout::Build},
                                           Built{"Viewer", &ViewerLayout::Build}),
                         [](const auto& info) { return std::string(info.param.name); });
