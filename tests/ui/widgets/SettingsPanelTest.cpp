#include "ui/widgets/SettingsPanel.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include "layouts/widgets/ColorSettingsPanelLayout.h"
#include "layouts/widgets/SettingsPanelLayout.h"
#include "localization/TextLocalization.h"
#include "model/VoiceSettings.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Store.h"
#include "support/TestEnvironment.h"
#include "ui/Backgrounds.h"
#include "ui/MessagePanelParams.h"
#include "ui/widgets/BackgroundImage.h"
#include "ui/widgets/ColorButton.h"
#include "ui/widgets/GameController.h"
#include "ui/widgets/ShellFixture.h"
#include "ui/widgets/StoreProblemMessage.h"

using namespace Zelvat;
using namespace Zelvat::Testing;
using namespace Qt::Literals::StringLiterals;

namespace {
// The real appearance panels and a stand-in for the list they are reached from, which start-up opens.
struct SettingsScreen : PanelScreen {
    SettingsScreen()
        : PanelScreen({u"TournamentSelection"_s},
                      {&SettingsPanelLayout::Build, &ColorSettingsPanelLayout::Build}) {}

    // As the list does.
    void OpenFromTheList() { OpenFrom(u"TournamentSelection"_s, SettingsPanel::Name); }
    // Gives the live settings by reference: a test that assigns to them changes what the panel
    // sees but stores nothing, so a later check of the store shows what the panel itself saved.
    static Settings& Current() { return GameController::Instance()->CurrentSettings(); }
    QImage BackgroundPicture() const { return window.Background()->Picture(); }

    // Both lookups run after the PanelScreen base has built the window and its panels, so the
    // widgets already exist. They belong to the landscape set, the one in use at 1280 x 800.
    RecordingPanel* selection = StandIn(u"TournamentSelection"_s);
    SettingsPanel* panel = Landscape<SettingsPanel>();
};

QImage ReplacementPicture() {
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(Qt::darkMagenta);
    return picture;
}
}  // namespace

TEST(SettingsPanel, TheDropDownListsEveryPackagedPictureAndShowsTheOneInUse) {
    ASSERT_GE(Backgrounds::PackagedCount(), 2);
    SettingsScreen screen;
    // Set before the panel opens, so the selected row has to come from the settings. Rows count
    // from 0 and labels from 1, hence "Picture 2" at row 1.
    SettingsScreen::Current().BackgroundImageIndex = 1;
    screen.OpenFromTheList();
    QComboBox* dropDown = screen.panel->findChild<QComboBox*>(u"PictureDropDown"_s);
    EXPECT_EQ(dropDown->count(), Backgrounds::PackagedCount());
    EXPECT_EQ(dropDown->currentIndex(), 1);
    EXPECT_EQ(dropDown->itemText(1), u"Picture 2"_s);
    // Made when the panel opens, each option shows its own picture rather than the clear stand-in.
    for (int index = 0; index < dropDown->count(); ++index) {
        const QImage shown = dropDown->itemIcon(index).pixmap(dropDown->iconSize()).toImage();
        const QImage& thumbnail = Backgrounds::Thumbnails(dropDown->iconSize()).at(index);
        const QPoint middle(thumbnail.width() / 2, thumbnail.height() / 2);
        EXPECT_EQ(shown.pixelColor(middle), thumbnail.pixelColor(middle)) << index;
        EXPECT_EQ(shown.pixelColor(middle).alpha(), 255) << index;
    }

    // A number with no packaged picture shows a plain colour, so no option claims to be in use.
    screen.Ui()->ClosePanel(SettingsPanel::Name);
    // The count is one past the last valid index: with three pictures the rows are 0 to 2, and 3
    // matches none. A QComboBox reports -1 when nothing is selected.
    SettingsScreen::Current().BackgroundImageIndex = Backgrounds::PackagedCount();
    screen.OpenFromTheList();
    EXPECT_EQ(dropDown->currentIndex(), -1);
    EXPECT_FALSE(Store::HasKey(u"zelvat_settings"_s)) << "showing the choice saves nothing";
}

class SettingsPanelPicture : public testing::TestWithParam<bool> {};

// With "background.png" beside the app the choice shows nothing new, but it is saved all the same.
TEST_P(SettingsPanelPicture, ChoosingAPictureSavesItAndShowsItUnlessReplaced) {
    const bool replaced = GetParam();
    // QImage::save() does not create missing folders, so the data folder must exist first. The
    // replacement is written before the screen is built, so it is already there when the window
    // starts.
    QDir().mkpath(DataFolder::Path());
    if (replaced) {
        ASSERT_TRUE(ReplacementPicture().save(DataFolder::FilePath(u"background.png"_s), "PNG"));
    }
    SettingsScreen screen;
    screen.OpenFromTheList();
    const QImage before = screen.BackgroundPicture();

    QComboBox* dropDown = screen.panel->findChild<QComboBox*>(u"PictureDropDown"_s);
    dropDown->setFocus();
    // Down on the closed drop-down moves from row 0 to row 1 and counts as a user's choice,
    // emitting activated(); setCurrentIndex() would not emit that signal.
    QTest::keyClick(dropDown, Qt::Key_Down);

    EXPECT_EQ(SettingsScreen::Current().BackgroundImageIndex, 1);
    EXPECT_EQ(Settings::Load().BackgroundImageIndex, 1);
    // With a replacement the window must still show what it showed before the key press, although
    // index 1 has been stored; without one it must show packaged picture 1.
    const QImage expected = replaced ? before : Backgrounds::Packaged(1);
    EXPECT_EQ(screen.BackgroundPicture(), expected);
}

INSTANTIATE_TEST_SUITE_P(, SettingsPanelPicture, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Replaced" : "Packaged"; });

TEST(SettingsPanel, ExitSavesAndReturnsToThePanelItCameFrom) {
    SettingsScreen screen;
    screen.OpenFromTheList();
    const Color confirmed{0.25F, 0.5F, 0.75F, 1.0F};
    // Changed in memory only, so the colour can reach the store only through the exit click. That
    // is why the check below uses Settings::Load() and not Current(), which held the colour
    // beforehand.
    SettingsScreen::Current().BackgroundColor = confirmed;

    QTest::mouseClick(screen.panel->findChild<QPushButton*>(u"ExitButton"_s), Qt::LeftButton);

    EXPECT_EQ(Settings::Load().BackgroundColor, confirmed);
    EXPECT_FALSE(screen.Ui()->IsOpen(SettingsPanel::Name));
    EXPECT_TRUE(screen.Ui()->IsOpen(u"TournamentSelection"_s));
    EXPECT_FALSE(screen.selection->Params()) << "the list is opened with no parameters";
}

TEST(SettingsPanel, ChoosingALanguageRelabelsThePanelAtOnceAndKeepsIt) {
    SettingsScreen screen;
    screen.OpenFromTheList();
    QComboBox* languages = screen.panel->findChild<QComboBox*>(u"LanguageDropDown"_s);
    const QStringList ownNames{u"English"_s, u"Français"_s, u"Deutsch"_s, u"Español"_s};
    ASSERT_EQ(languages->count(), ownNames.size());
    for (int i = 0; i < languages->count(); ++i)
        EXPECT_EQ(languages->itemText(i), ownNames[i]) << "each language under its own name";
    EXPECT_EQ(languages->currentIndex(), 0);
    auto* title = screen.panel->findChild<QLabel*>(u"Settings"_s);
    ASSERT_NE(title, nullptr);

    languages->setFocus();
    QTest::keyClick(languages, Qt::Key_Down);

    // Takes the expected words from the localization table, where entry 1 is French, just as row 1
    // of the drop-down is. The test thus holds no copies of the translations.
    const auto french = [](const QString& key) { return TextLocalization::GetAll(key)->at(1); };
    EXPECT_EQ(TextLocalization::CurrentLanguage(), u"French"_s);
    EXPECT_EQ(title->text(), french(u"Settings"_s));
    EXPECT_EQ(screen.panel->findChild<QLabel*>(u"Language"_s)->text(), french(u"Language"_s));
    EXPECT_EQ(screen.panel->findChild<QComboBox*>(u"PictureDropDown"_s)->itemText(0),
              french(u"BackgroundPictureOption"_s).replace(u"{0}"_s, u"1"_s));
    EXPECT_EQ(screen.panel->findChild<QPushButton*>(u"ExitButton"_s)->text(), french(u"Back"_s));

    Store::Reload();
    // The language is stored under its English name, not as the row number or as the "Français"
    // that the drop-down shows.
    EXPECT_EQ(Store::GetString(u"zelvat_language"_s), u"French"_s);
    EXPECT_FALSE(Store::HasKey(u"zelvat_settings"_s)) << "the settings record is not touched";
    screen.Ui()->ClosePanel(SettingsPanel::Name);
    screen.OpenFromTheList();
    // The same drop-down is read again after closing and reopening, so the panel must be reused
    // rather than rebuilt, and it must select the French row by itself.
    EXPECT_EQ(languages->currentIndex(), 1);
}

TEST(SettingsPanel, ALanguageThatCannotBeStoredAppliesAllTheSameAndTheUserIsTold) {
    PanelScreen screen({u"TournamentSelection"_s, u"MessagePanel"_s}, {&SettingsPanelLayout::Build});
    screen.OpenFrom(u"TournamentSelection"_s, SettingsPanel::Name);
    // Blocked only once the panel is open, so the language choice is the first change to meet the
    // failure.
    TestSupport::BlockStoreFile();
    QComboBox* languages = screen.Landscape<SettingsPanel>()->findChild<QComboBox*>(u"LanguageDropDown"_s);
    languages->setFocus();
    // End jumps to the last row, which is Spanish, index 3 of the four languages.
    QTest::keyClick(languages, Qt::Key_End);

    EXPECT_EQ(TextLocalization::CurrentLanguage(), u"Spanish"_s);
    ASSERT_TRUE(screen.Ui()->IsOpen(u"MessagePanel"_s));
    auto* message = dynamic_cast<MessagePanelParams*>(screen.StandIn(u"MessagePanel"_s)->Params().get());
    ASSERT_NE(message, nullptr);
    // The expected text is built after the switch, so it comes out in Spanish; equality shows that
    // the message was also composed after the new language took effect, not before.
    EXPECT_EQ(message->Message, StoreProblemMessage::SaveFailureText({StoreFailure::ReadOnly, {}},
                                                                     StoreProblemMessage::Subject::Settings))
        << "told in Spanish";
}

// The voice's settings are shown as stored and kept apart from the appearance, at each change.
TEST(SettingsPanel, TheVoiceControlsShowAndStoreTheVoicesOwnSettings) {
    // The two switches are given opposite values, so a panel that mixed them up would fail the
    // checks below. The record is saved before the screen is built, so the controls must take
    // their state from it.
    VoiceSettings stored;
    stored.on = true;
    stored.volume = 0.3F;
    stored.sayBlinds = false;
    ASSERT_TRUE(VoiceSettings::Save(stored).Succeeded());
    SettingsScreen screen;
    screen.OpenFromTheList();
    SettingsPanel& panel = *screen.panel;
    auto* voiceToggle = panel.findChild<QAbstractButton*>(u"AnnounceLevels"_s);
    auto* sayBlindsToggle = panel.findChild<QAbstractButton*>(u"SayTheBlinds"_s);
    auto* voiceVolumeSlider = panel.findChild<QSlider*>(u"VoiceVolume"_s);
    // findChild() returns null when no child has both the name and the type, so the test stops
    // here before any of the pointers is used.
    ASSERT_TRUE(voiceToggle && sayBlindsToggle && voiceVolumeSlider);
    EXPECT_TRUE(voiceToggle->isChecked());
    EXPECT_FALSE(sayBlindsToggle->isChecked());
    EXPECT_EQ(voiceVolumeSlider->value(), 30);
    EXPECT_TRUE(Store::GetString(VoiceSettings::StoreKey).contains(u"\"volume\":0.3"_s))
        << "opening stores nothing";

    sayBlindsToggle->click();
    // The slider runs in whole percent while the store keeps a fraction: 0.3 was shown as 30, and
    // 75 is stored as 0.75. Setting the value from code emits valueChanged(), so saving must not
    // depend on a drag.
    voiceVolumeSlider->setValue(75);
    EXPECT_EQ(VoiceSettings::Load(), (VoiceSettings{true, 0.75F, true}));
    voiceToggle->click();
    EXPECT_FALSE(VoiceSettings::Load().on);
    // With the voice switched off, the controls that only shape its announcements are disabled as
    // well.
    EXPECT_FALSE(sayBlindsToggle->isEnabled());
    EXPECT_FALSE(voiceVolumeSlider->isEnabled());
    EXPECT_FALSE(Store::HasKey(u"zelvat_settings"_s)) << "the appearance settings are not written";
}
