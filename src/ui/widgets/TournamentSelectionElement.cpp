/*
 * Shows a tournament's name and colours the row by its toggle. SetUi must come before Awake, which
 * finds the toggle and keeps the background's colour for OnToggleChanged to restore.
 */
#include "ui/widgets/TournamentSelectionElement.h"

#include <QAbstractButton>
#include <QLabel>

#include "localization/TextLocalization.h"
#include "ui/QtColor.h"
#include "ui/widgets/BackgroundImage.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
Color FromQColor(const QColor& color) {
    return {static_cast<float>(color.redF()), static_cast<float>(color.greenF()),
            static_cast<float>(color.blueF()), static_cast<float>(color.alphaF())};
}
}  // namespace

TournamentSelectionElement::TournamentSelectionElement(QWidget* parent) : QWidget(parent), Component(this) {}

void TournamentSelectionElement::SetUi(Ui ui) {
    _ui = std::move(ui);
}

QAbstractButton* TournamentSelectionElement::Toggle() const {
    return _toggle;
}

void TournamentSelectionElement::Awake() {
    _toggle = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    // Read before the first change of the toggle; later it could pick up ToggleColor as the
    // default.
    if (!_ui.background.isNull())
        defaultBackgroundColor = FromQColor(_ui.background->Color());
}

void TournamentSelectionElement::SetTournament(const QString& tournamentId, const QString& tournamentName) {
    _tournamentId = tournamentId;
    if (_ui.displayText.isNull())
        return;
    // A name of spaces alone counts as unnamed, just as in ShownName, so the italics always go
    // with the substitute text.
    const bool unnamed = tournamentName.trimmed().isEmpty();
    _ui.displayText->setText(ShownName(tournamentName));
    // Set either way, so a row given a real name later loses its italics.
    QFont font = _ui.displayText->font();
    font.setItalic(unnamed);
    _ui.displayText->setFont(font);
}

QString TournamentSelectionElement::ShownName(const QString& tournamentName) {
    return tournamentName.trimmed().isEmpty() ? TextLocalization::Get(u"UnnamedTournament"_s)
                                              : tournamentName;
}

void TournamentSelectionElement::OnToggleChanged() {
    if (_ui.background.isNull())
        return;
    // A row without a toggle counts as off.
    const bool on = !_toggle.isNull() && _toggle->isChecked();
    _ui.background->SetColor(ToQColor(on ? ToggleColor : defaultBackgroundColor));
}

}  // namespace Zelvat
