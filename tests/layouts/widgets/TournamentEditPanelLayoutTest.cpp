// The editor laid out on a portrait tablet and on a phone, where its captions used to be cut: the blinds
// headers read "mall blin" and "reak (min", the level buttons "nsert leve", and the payout table scrolled
// three rows inside the scrolling page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <memory>

#include "editing/widgets/DataTable.h"
#include "editing/widgets/TournamentEditPanel.h"
#include "layouts/widgets/HostLayout.h"
#include "layouts/widgets/MainWindow.h"
#include "model/LocalTournamentManager.h"
#include "platform/device/Device.h"
#include "platform/device/SoundPlayer.h"
#include "platform/runtime/ManualFrameDriver.h"
#include "platform/runtime/Runtime.h"
#include "ui/widgets/Theme.h"
#include "ui/widgets/UIController.h"

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

namespace {
// The parameter is the screen size. Each run starts with the editor open and laid out on a newly
// created tournament.
class EditorOnASmallScreen : public testing::TestWithParam<QSize> {
protected:
    void SetUp() override {
        SoundPlayer::SetRecording(true);
        Device::SetRecording(true);
        Theme::Apply(*qApp);
        Device::SetScreenSizeOverride(GetParam());
        LocalTournamentManager::Create();
        // The manager has to be created before this line, since the result of the cast is used at
        // once.
        dynamic_cast<LocalTournamentManager*>(TournamentManager::Instance())->CreateNewTournament();
        window.reset(HostLayout::Build());
        window->resize(GetParam());
        window->show();
        Runtime::WakeAll();
        UIController* ui = window->Controller();
        ui->ClosePanel(u"TournamentSelection"_s);  // opened by the start-up
        editor = qobject_cast<TournamentEditPanel*>(ui->OpenPanel(TournamentEditPanel::Name));
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests use the
        // editor without checking it again.
        ASSERT_NE(editor, nullptr);
        Settle();
    }
    // Frames are driven by hand, then Qt's queued events are delivered. Layout requests are such
    // events, so widths measured without this could still be those from before the last change.
    void Settle() {
        frames.Run(0.2, 0.05F);
        QCoreApplication::processEvents();
    }

    // Whether every visible button's caption fits inside it.
    static void ExpectCaptionsFit(QWidget* panel) {
        for (const QPushButton* button : panel->findChildren<QPushButton*>()) {
            // Buttons of a page not in view are passed over, so the check has to be called again
            // after each switch of page.
            if (!button->isVisible())
                continue;
            // Measures the whole caption in the button's own font. A caption 90 pixels long passes
            // in a contents width of 90 and fails in 89.
            const int needed = button->fontMetrics().horizontalAdvance(button->text());
            EXPECT_LE(needed, button->contentsRect().width()) << button->text().toStdString();
        }
    }

    // Owns the window; the editor below is only a plain pointer that the fixture never deletes.
    std::unique_ptr<MainWindow> window;
    TournamentEditPanel* editor = nullptr;
    ManualFrameDriver frames;
};
}  // namespace

TEST_P(EditorOnASmallScreen, PortraitCaptionsFitTheirColumns) {
    ExpectCaptionsFit(editor);
    // A scroll bar's maximum of 0 means that the rows fit the table's viewport, with nothing left
    // to scroll to.
    EXPECT_EQ(editor->Widgets().payoutTable->verticalScrollBar()->maximum(), 0)
        << "every place shows, the page scrolls";

    // Turns to the blinds page, which needs settling anew before its buttons and columns are
    // measured.
    editor->OnSwitchButtonClicked();
    Settle();
    ExpectCaptionsFit(editor);
    const QHeaderView* header = editor->Widgets().blindsTable->horizontalHeader();
    for (int column = 0; column < header->count(); ++column) {
        const QString caption = editor->Widgets().blindsTable->horizontalHeaderItem(column)->text();
        const QFontMetrics metrics(editor->Widgets().blindsTable->HeaderFont());
        // A caption may be broken over lines, so its longest line decides: "ab\ncdef" needs only
        // the width of "cdef".
        for (const QString& line : caption.split(u'\n'))
            EXPECT_LE(metrics.horizontalAdvance(line), header->sectionSize(column)) << caption.toStdString();
    }
}

// Stands outside the unnamed namespace because gtest looks for it in the namespace of QSize, the
// global one. Without it a failure would show the size as raw bytes.
void PrintTo(const QSize& size, std::ostream* out) {
    *out << size.width() << "x" << size.height();
}

INSTANTIATE_TEST_SUITE_P(, EditorOnASmallScreen, testing::Values(QSize(720, 1080), QSize(540, 960)),
                         [](const auto& info) {
                             // Gives names such as 720x1080; gtest takes only letters, digits and
                             // underscores here, and the names must differ.
                             return std::to_string(info.param.width()) + "x" +
                                    std::to_string(info.param.height());
                         });
