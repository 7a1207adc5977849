// What the store has to tell reaches the user at once, over whatever panel is built, and a failure that a
// later save made good is not told after it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "AppStart.h"
#include "editing/widgets/TournamentEditPanel.h"
#include "editing/widgets/TournamentSelectionPanel.h"
#include "localization/TextLocalization.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Store.h"
#include "platform/store/StoreTrials.h"
#include "support/TestEnvironment.h"
#include "ui/widgets/StoreProblemMessage.h"

using namespace Zelvat;
using namespace Zelvat::AppStart;
using namespace Zelvat::StoreTrials;
using namespace Qt::Literals::StringLiterals;

// The message panel is built at its first opening: a notice that waited for it to exist was never shown,
// and the list said only that there were no tournaments.
TEST(StoreNotices, ADamagedStoreIsToldOnTheFirstScreenOfTheHost) {
    WriteBytes(DataFolder::StoreFile(), "not a database, but the user's file all the same");
    Store::Reload();
    std::unique_ptr<MainWindow> window = StartedHost();
    const UIController& ui = *window->Controller();
    EXPECT_TRUE(ui.IsOpen(TournamentSelectionPanel::Name));
    // The end of the kept file's name is not known beforehand, so it is found by pattern. The
    // expected message is then built from the path found.
    const QStringList kept = QDir(DataFolder::Path()).entryList({u"zelvat.db.damaged-*"_s});
    ASSERT_EQ(kept.size(), 1);
    StoreOpeningProblem problem;
    problem.kind = StoreOpeningProblem::Kind::DamagedFileMovedAside;
    problem.path = DataFolder::FilePath(kept.first());
    EXPECT_EQ(ShownMessage(ui), StoreProblemMessage::OpeningProblemText(problem));
    EXPECT_TRUE(SaveScreenshot(*window, u"store-damaged-first-screen"_s));
    // The file must have been moved aside unchanged, not repaired or rewritten.
    EXPECT_EQ(ReadBytes(DataFolder::FilePath(kept.first())),
              "not a database, but the user's file all the same");
}

TEST(StoreNotices, AFullDiskIsToldRightAfterSaveAndNotAgainAfterASaveThatWorked) {
    // The test runs in two processes. The parent skips this block and starts the child at the end;
    // the child does the real work here and returns before it reaches that call.
    if (IsChild(u"full disk"_s)) {
        // A 256 KiB file system is mounted over the data folder, so filling it takes at most 64
        // blocks of 4096 bytes and leaves the real disk alone. It has to be in place before the
        // store is reloaded and the host started.
        ASSERT_TRUE(Mount({u"-t"_s, u"tmpfs"_s, u"-o"_s, u"size=256k"_s, u"tmpfs"_s, DataFolder::Path()}));
        Store::Reload();
        std::unique_ptr<MainWindow> window = StartedHost();
        const UIController& ui = *window->Controller();
        ASSERT_EQ(ShownMessage(ui), QString());
        Landscape<TournamentSelectionPanel>(*window)->OnCreateNewTournamentClicked();
        auto* editor = Landscape<TournamentEditPanel>(*window);
        ASSERT_NE(editor, nullptr);

        const QString fillerPath = DataFolder::FilePath(u"filler"_s);
        QFile filler(fillerPath);
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        // The condition does all the work. The flush is needed because QFile buffers what it is
        // given, so a write can seem to succeed before the disk has refused it.
        while (filler.write(QByteArray(4096, 'f')) == 4096 && filler.flush()) {
        }
        filler.close();
        editor->OnSaveTournamentClicked();
        EXPECT_EQ(ShownMessage(ui),
                  StoreProblemMessage::SaveFailureText({StoreFailure::DiskFull, {}},
                                                       StoreProblemMessage::Subject::Tournament));
        Dismiss(*window);

        // Frees the space, then saves again from the same editor, so nothing but the room on the
        // disk differs between the two attempts.
        ASSERT_TRUE(QFile::remove(fillerPath));
        editor->OnSaveTournamentClicked();
        EXPECT_EQ(ShownPassingNotice(*window), TextLocalization::Get(u"TournamentIsSaved"_s));
        EXPECT_EQ(ShownMessage(ui), QString()) << "nothing of the failure is left to pop up";
        return;
    }
    if (!CanUseMountNamespace())
        GTEST_SKIP()
            << "No private mount namespace here (unshare --mount is not permitted), so no small disk "
               "can be made to fill";
    // The child's exit code carries its result: a value other than 0 fails the test here too.
    EXPECT_EQ(RunInMountNamespace(u"full disk"_s), 0);
}

// A failure met while another message is on screen waits for it; the old "The disk is full" then showed
// after a save that had worked.
TEST(StoreNotices, AFailedSaveWaitingBehindAMessageIsWithdrawnOnceALaterSaveWorks) {
    std::unique_ptr<MainWindow> window = StartedHost();
    UIController& ui = *window->Controller();
    GameController* root = GameController::Instance();
    // This message occupies the screen, so the failure of the blocked save below has to wait
    // behind it.
    ui.DisplayMessage(u"earlier"_s);
    TestSupport::BlockStoreFile();
    root->CurrentSettings().BackgroundImageIndex = 3;
    root->SaveSettings();
    EXPECT_EQ(ShownMessage(ui), u"earlier"_s);
    TestSupport::UnblockStoreFile();
    // This save works while the failure still waits, which must withdraw it: answering "earlier"
    // then leaves no message.
    root->SaveSettings();
    Dismiss(*window);
    EXPECT_EQ(ShownMessage(ui), QString());

    // One that is still true is shown once the message before it is answered.
    ui.DisplayMessage(u"earlier"_s);
    // The same steps without a later save that works, so the waiting failure still holds and must
    // follow "earlier".
    TestSupport::BlockStoreFile();
    root->CurrentSettings().BackgroundImageIndex = 4;
    root->SaveSettings();
    Dismiss(*window);
    EXPECT_EQ(ShownMessage(ui), StoreProblemMessage::SaveFailureText({StoreFailure::ReadOnly, {}},
                                                                     StoreProblemMessage::Subject::Settings));
}

TEST(StoreNotices, ALockAtStartIsToldOnTheFirstScreenAndAtEachSaveWhileItLasts) {
    // The lock holder is a child process that runs this same test. It must return here, before it
    // touches the store or starts a host of its own.
    if (IsChild(u"lock holder"_s))
        return HoldLockUntilInputCloses();
    Store::SetString(u"zelvat_settings"_s, u"<Settings />"_s);
    // The save has to succeed before the holder starts, so that there is a store file to lock.
    ASSERT_TRUE(Store::Save().Succeeded());
    Store::Reload();
    std::unique_ptr<QProcess> holder = StartLockHolder();
    std::unique_ptr<MainWindow> window = StartedHost();
    const UIController& ui = *window->Controller();
    // The text has a {0} where the path goes, written with the platform's own separators as the
    // user sees it.
    EXPECT_EQ(ShownMessage(ui), TextLocalization::Get(u"StoreLockedAtStart"_s)
                                    .replace(u"{0}"_s, QDir::toNativeSeparators(DataFolder::StoreFile())));
    EXPECT_TRUE(SaveScreenshot(*window, u"store-locked-first-screen"_s));
    Dismiss(*window);

    Landscape<TournamentSelectionPanel>(*window)->OnCreateNewTournamentClicked();
    auto* editor = Landscape<TournamentEditPanel>(*window);
    editor->OnSaveTournamentClicked();
    // The lock is still held, so the save is answered with its own message, although the one at
    // the start was already dismissed.
    EXPECT_EQ(ShownMessage(ui), StoreProblemMessage::SaveFailureText(
                                    {StoreFailure::Busy, {}}, StoreProblemMessage::Subject::Tournament));
    Dismiss(*window);
    EXPECT_EQ(ShownPassingNotice(*window), QString()) << "a failed save is not said to be saved";
    // The editor stays open across the failure, so the same tournament can be saved once the lock
    // is gone.
    ReleaseLock(*holder);
    editor->OnSaveTournamentClicked();
    EXPECT_EQ(ShownPassingNotice(*window), TextLocalization::Get(u"TournamentIsSaved"_s));
    EXPECT_EQ(ShownMessage(ui), QString());
}
