/*
 * Works the title out afresh from the present state at each Refresh instead of tracking changes.
 * OpenTournamentName finds the name, For turns it into a title, and the window is written to only
 * if the text differs. An absent name means no open tournament, an empty one a tournament without
 * a name.
 */
#include "layouts/widgets/WindowTitle.h"

#include <QAbstractEventDispatcher>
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

// The window is also the parent and deletes this object, so a plain pointer to it will do. The
// panel manager may go first, hence the QPointer.
WindowTitle::WindowTitle(QWidget* window, UIController* panels)
    : QObject(window), Component(this), _window(window), _panels(panels) {
    setObjectName(u"WindowTitle"_s);
    // Frames sleep while nothing moves; the event loop still turns for every click and message.
    if (QAbstractEventDispatcher* events = QAbstractEventDispatcher::instance())
        connect(events, &QAbstractEventDispatcher::aboutToBlock, this, &WindowTitle::Refresh);
}

QString WindowTitle::For(const std::optional<QString>& tournamentName) {
    const QString app = QGuiApplication::applicationDisplayName();
    if (!tournamentName)
        return app;
    const QString name = tournamentName->simplified();
    // simplified() trims the ends and joins runs of white space, line breaks included: "  Spring
    // cup " becomes "Spring cup".
    return (name.isEmpty() ? TextLocalization::Get(u"UnnamedTournament"_s) : name) + u" — "_s + app;
}

std::optional<QString> WindowTitle::OpenTournamentName() const {
    if (_panels.isNull() || (!_panels->IsOpen(TournamentEditPanel::Name) && !_panels->IsOpen(ClockPanelName)))
        return std::nullopt;
    const TournamentManager* source = TournamentManager::Instance();
    const std::shared_ptr<Tournament> tournament = source ? source->CurrentTournament() : nullptr;
    if (tournament == nullptr)
        return std::nullopt;
    return tournament->Name.value_or(QString());
}

void WindowTitle::Refresh() {
    // Needed because the event dispatcher's signal arrives here even while the component is
    // disabled.
    if (!IsEnabled())
        return;
    const QString title = For(OpenTournamentName());
    if (_window->windowTitle() != title)
        _window->setWindowTitle(title);
}

}  // namespace Zelvat
