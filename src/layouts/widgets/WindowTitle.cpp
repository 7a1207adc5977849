#include "layouts/widgets/WindowTitle.h"

#include <QGuiApplication>
#include <QWidget>

#include "editing/widgets/TournamentEditPanel.h"
#include "localization/TextLocalization.h"
#include "model/TournamentManager.h"
#include "ui/widgets/UIController.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
// The clock's panel, named as every panel is (it may be absent from a layout).
const QString ClockPanelName = u"GameControl"_s;
}  // namespace

WindowTitle::WindowTitle(QWidget* window) : QObject(window), Component(this), _window(window) {
    setObjectName(u"WindowTitle"_s);
}

QString WindowTitle::For(const std::optional<QString>& tournamentName) {
    const QString app = QGuiApplication::applicationDisplayName();
    if (!tournamentName)
        return app;
    const QString name = tournamentName->simplified();
    return (name.isEmpty() ? TextLocalization::Get(u"UnnamedTournament"_s) : name) + u" — "_s + app;
}

std::optional<QString> WindowTitle::OpenTournamentName() {
    UIController* panels = UIController::Instance();
    if (!panels->IsOpen(TournamentEditPanel::Name) && !panels->IsOpen(ClockPanelName))
        return std::nullopt;
    const TournamentManager* source = TournamentManager::Instance();
    const std::shared_ptr<Tournament> tournament = source ? source->CurrentTournament() : nullptr;
    if (tournament == nullptr)
        return std::nullopt;
    return tournament->Name.value_or(QString());
}

void WindowTitle::Update(float deltaTime) {
    (void)deltaTime;
    const QString title = For(OpenTournamentName());
    if (_window->windowTitle() != title)
        _window->setWindowTitle(title);
}

}  // namespace Zelvat
