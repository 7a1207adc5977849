/*
 * Builds a panel that covers the clock with a card for looking up a seat by name. Each edit of the
 * name goes to the panel, which holds pointers to the two labels that start empty here, one for
 * the seats found and one for the moves.
 */
#include "layouts/widgets/FindSeatPanelLayout.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "layouts/widgets/LayoutKit.h"
#include "localization/widgets/TextLocalize.h"
#include "ui/widgets/Theme.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
constexpr int LandscapeCardWidth = 860;
}  // namespace

FindSeatPanel* FindSeatPanelLayout::Build(QWidget* parent, Orientation orientation) {
    auto* panel = new FindSeatPanel(parent);
    panel->setObjectName(FindSeatPanel::Name);
    // The clock goes on underneath; this panel covers it.
    panel->setAttribute(Qt::WA_StyledBackground, true);
    // The rule applies only while the panel's object name, taken from FindSeatPanel::Name, is
    // "FindSeat". An alpha of 250 out of 255 leaves the background almost opaque.
    panel->setStyleSheet(u"#FindSeat { background: rgba(8, 12, 16, 250); }"_s);
    QWidget* card = LayoutKit::NewCentredCard(panel, orientation, LandscapeCardWidth, 2);

    FindSeatPanel::Ui ui;
    ui.nameField = new QLineEdit(card);
    ui.nameField->setObjectName(u"YourName"_s);
    ui.nameField->setMinimumHeight(Theme::FieldHeight);
    ui.foundText = new QLabel(card);
    ui.foundText->setObjectName(u"FoundSeats"_s);
    Theme::SetRole(ui.foundText, "displaySmall");
    ui.foundText->setWordWrap(true);
    ui.movesText = new QLabel(card);
    ui.movesText->setObjectName(u"MovesText"_s);
    Theme::SetRole(ui.movesText, "value");
    ui.movesText->setWordWrap(true);
    QPushButton* back = LayoutKit::NewButton(u"Back"_s, "primary", card);
    back->setMinimumWidth(200);
    ui.backButton = back;

    QVBoxLayout* column = LayoutKit::NewColumn(card, Theme::Margin);
    TextLocalize* title = LayoutKit::NewLabel(u"FindYourSeat"_s, "title", card);
    column->addWidget(title);
    column->addWidget(ui.nameField);
    column->addWidget(ui.foundText);
    column->addWidget(LayoutKit::NewLabel(u"MovesToMake"_s, "subtitle", card));
    column->addWidget(ui.movesText);
    // The alignment keeps the button at its own width; without it the column would stretch it
    // across the card.
    column->addWidget(back, 0, Qt::AlignRight);

    // Passed without a move, because the name field is still read from the struct in the next
    // line.
    panel->SetUi(ui);
    // Qt sends textEdited only for the user's typing and not for setText, so filling or clearing
    // the field from code does not call this slot.
    QObject::connect(ui.nameField, &QLineEdit::textEdited, panel, &FindSeatPanel::OnNameEdited);
    QObject::connect(back, &QPushButton::clicked, panel, &FindSeatPanel::OnBackClicked);
    return panel;
}

}  // namespace Zelvat
