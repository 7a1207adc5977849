#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "editing/widgets/TournamentEditPanel.h"
#include "editing/widgets/TournamentSelectionPanel.h"
#include "layouts/widgets/MainWindow.h"
#include "layouts/widgets/MessagePanelLayout.h"
#include "layouts/widgets/TournamentEditPanelLayout.h"
#include "layouts/widgets/TournamentSelectionPanelLayout.h"
#include "model/LocalTournamentManager.h"
#include "model/XmlSerializer.h"
#include "platform/device/Device.h"
#include "platform/device/SoundPlayer.h"
#include "platform/runtime/ManualFrameDriver.h"
#include "platform/runtime/Runtime.h"
#include "platform/store/Store.h"
#include "ui/DialogResult.h"
#include "ui/MessagePanelParams.h"
#include "ui/widgets/GameController.h"
#include "ui/widgets/MessagePanel.h"
#include "ui/widgets/ShellFixture.h"
#include "ui/widgets/TournamentSelectionElement.h"
#include "ui/widgets/UIController.h"

namespace Zelvat::Testing {

// The host's window with the real list and editor in both orientations and stand-ins for the panels
// they lead to. Start-up opens the list, as in the app.
class EditingFixture : public testing::Test {
protected:
    void StartApp(bool withClock = true, QSize size = {1280, 800}) {
        MakeWindow(withClock, size);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        Runtime::WakeAll();
        GameController::Main();
        Frame();
    }
    // As the app starts: the first panel opens, and the first frame runs, once the window is shown but
    // before its first picture.
    void StartAppBeforeItsFirstPicture() {
        MakeWindow(true, {1280, 800});
        window->show();
        Runtime::WakeAll();
        GameController::Main();
        frames.Step(0.0F);
    }
    void MakeWindow(bool withClock, QSize size) {
        SoundPlayer::SetRecording(true);
        Device::SetRecording(true);
        Device::SetScreenSizeOverride(size);
        window = std::make_unique<MainWindow>();
        for (Orientation orientation : {Orientation::Landscape, Orientation::Portrait}) {
            QWidget* parent = window->PanelsParent(orientation);
            TournamentSelectionPanelLayout::Build(parent, orientation);
            TournamentEditPanelLayout::Build(parent, orientation);
            new RecordingPanel(QStringLiteral("Settings"), parent);
            if (withClock)
                new RecordingPanel(QStringLiteral("GameControl"), parent);
            // The real one, made last so that it lies over the others, as in the app.
            MessagePanelLayout::Build(parent, orientation);
        }
        window->resize(size);
    }

    // The widgets that Tab reaches from `first` on, `first` included, `length` of them.
    static QList<QWidget*> TabChain(QWidget* first, qsizetype length) {
        first->setFocus(Qt::TabFocusReason);
        QList<QWidget*> tabbed{QApplication::focusWidget()};
        while (tabbed.size() < length) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            tabbed.append(QApplication::focusWidget());
        }
        return tabbed;
    }

    void Frame() {
        frames.Step(0.02F);
        QCoreApplication::processEvents();
    }

    UIController* Ui() const { return window->Controller(); }
    template <class Panel>
    Panel* Landscape() const {
        return window->PanelsParent(Orientation::Landscape)->findChild<Panel*>(Panel::Name);
    }
    TournamentSelectionPanel* List() const { return Landscape<TournamentSelectionPanel>(); }
    TournamentEditPanel* Editor() const { return Landscape<TournamentEditPanel>(); }
    RecordingPanel* StandIn(const QString& name) const {
        return window->PanelsParent(Orientation::Landscape)->findChild<RecordingPanel*>(name);
    }
    LocalTournamentManager* Local() const {
        return dynamic_cast<LocalTournamentManager*>(TournamentManager::Instance());
    }
    std::shared_ptr<Tournament> Current() const { return TournamentManager::Instance()->CurrentTournament(); }

    // Stores tournaments of these names, as an earlier run of the app would have.
    static void StoreTournaments(const QStringList& names) {
        TournamentList list;
        for (const QString& name : names) {
            auto tournament = std::make_shared<Tournament>(Tournament::CreateDefault());
            tournament->Name = name;
            list.append(tournament);
        }
        Store::SetString(QStringLiteral("zelvat_tournaments"), XmlSerializer::SerializeToXml(list));
        EXPECT_TRUE(Store::Save().Succeeded());
    }
    static TournamentList Stored() {
        return XmlSerializer::DeserializeXml<TournamentList>(
            Store::GetString(QStringLiteral("zelvat_tournaments")));
    }

    // The message panel's text, and its answer as the user gives it: the panel closes, then the handler runs.
    std::shared_ptr<MessagePanelParams> Message() const {
        return std::dynamic_pointer_cast<MessagePanelParams>(Landscape<MessagePanel>()->Params());
    }
    void Answer(DialogResult result) {
        const std::shared_ptr<MessagePanelParams> message = Message();
        ASSERT_NE(message, nullptr);
        Ui()->ClosePanel(QStringLiteral("MessagePanel"));
        if (message->AnswerHandler)
            message->AnswerHandler(result);
    }

    // The Escape (back) key pressed and released, each seen by the next frame.
    void PressEscape() {
        // The press may move the focus (a cell's editor closes), so the release goes where the focus is then.
        const auto target = [this]() -> QWidget* {
            return QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : window.get();
        };
        QTest::keyPress(target(), Qt::Key_Escape);
        Frame();
        QTest::keyRelease(target(), Qt::Key_Escape);
        Frame();
    }

    static void Type(QLineEdit* field, const QString& text) {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }
    static void Click(QAbstractButton* button) {
        ASSERT_NE(button, nullptr);
        QCoreApplication::processEvents();  // rows built since the last frame get their size
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // A button of the panel, by its object name (the key of its caption).
    static QPushButton* Button(QWidget* panel, const QString& name) {
        return panel->findChild<QPushButton*>(name);
    }
    // The rows of the list in their order, and the name a row shows.
    QList<TournamentSelectionElement*> ListRows() const {
        return List()
            ->findChild<QWidget*>(QStringLiteral("ListParent"))
            ->findChildren<TournamentSelectionElement*>(Qt::FindDirectChildrenOnly);
    }
    static QString RowText(const TournamentSelectionElement* row) {
        return row->findChild<QLabel*>(QStringLiteral("DisplayText"))->text();
    }

    std::unique_ptr<MainWindow> window;
    ManualFrameDriver frames;
};

}  // namespace Zelvat::Testing
