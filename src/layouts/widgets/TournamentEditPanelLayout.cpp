/*
 * Builds the panel on which a tournament is edited: a general page with the form, chips and
 * payouts, a page with the blinds table, and a row or grid of actions below. Build passes one Ui
 * struct through the page and action helpers, each of which creates widgets, connects their
 * signals to the panel's slots and records the pointers the panel needs later. Only then are the
 * tables' cancel signals connected, because the tables must exist, and SetUi comes last. Until
 * that call the panel has no pointers, so the helpers must not trigger the signals they connect.
 */
#include "layouts/widgets/TournamentEditPanelLayout.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

#include "editing/widgets/ChipTable.h"
#include "editing/widgets/DataTable.h"
#include "editing/widgets/TournamentEditPanel.h"
#include "layouts/widgets/LayoutKit.h"
#include "localization/widgets/LocalizedCaption.h"
#include "localization/widgets/TextLocalize.h"
#include "results/widgets/MoneySettingsFields.h"
#include "ui/widgets/Theme.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
// A field under its caption, in one cell of the form.
struct Cell {
    // Row and column count from 0. {1, 0} is the left cell of the second row, one column wide,
    // while {0, 0, 2} covers both columns of the first.
    int row;
    int column;
    int columnSpan = 1;
};

// Says why a typed text was refused, in small red letters under what was typed; hidden until then.
// A note under a field saying why its text was refused. Its line is kept while it is hidden, so that a
// refusal shown or gone never moves the fields around it.
QLabel* NewHint(QWidget* parent) {
    // The space gives the label a line of text to measure, so there is a height to keep while it
    // is hidden.
    auto* hint = new QLabel(u" "_s, parent);
    hint->setProperty("role", u"hint"_s);
    hint->setWordWrap(true);
    // sizePolicy() returns a copy, so the change has no effect until it is set back on the label.
    QSizePolicy policy = hint->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    hint->setSizePolicy(policy);
    hint->hide();
    return hint;
}

// Stacks caption, field and hint in one cell and returns only the field; the caller stores it in
// ui, while the hint is reachable through fieldHints.
QLineEdit* AddField(QGridLayout* form, Cell at, const QString& key, Qt::InputMethodHints hints,
                    TournamentEditPanel* panel, TournamentEditPanel::Ui& ui) {
    // The form must already be installed on a widget, as it is when built with the card as parent;
    // otherwise this is null and the new widgets would start without a parent.
    QWidget* owner = form->parentWidget();
    auto* cell = new QVBoxLayout();
    cell->setSpacing(4);
    QLabel* caption = LayoutKit::NewLabel(key, "caption", owner);
    // A long caption takes two lines on a phone rather than widening the page past its edge.
    caption->setWordWrap(true);
    auto* field = new QLineEdit(owner);
    field->setInputMethodHints(hints);
    // Ties the caption to its field, so that a shortcut letter in the caption would move the focus
    // there.
    caption->setBuddy(field);
    cell->addWidget(caption);
    cell->addWidget(field);
    QLabel* hint = NewHint(owner);
    cell->addWidget(hint);
    // The field's pointer is the key under which its hint is found again.
    ui.fieldHints.insert(field, hint);
    form->addLayout(cell, at.row, at.column, 1, at.columnSpan);
    // This fires on Enter or when the field loses focus, not at each keystroke, so a half-typed
    // number is not judged. Setting the text from code does not fire it.
    QObject::connect(field, &QLineEdit::editingFinished, panel, &TournamentEditPanel::OnFieldChanged);
    return field;
}

// Unlike a field's editingFinished, toggled also fires when code changes the check state, so
// loading values into these boxes reaches OnFieldChanged unless the signals are blocked.
QCheckBox* NewToggle(const QString& key, TournamentEditPanel* panel, QWidget* parent) {
    auto* toggle = new QCheckBox(parent);
    toggle->setProperty("role", u"toggle"_s);
    new LocalizedCaption(key, toggle);
    QObject::connect(toggle, &QCheckBox::toggled, panel, &TournamentEditPanel::OnFieldChanged);
    return toggle;
}

// Two columns: in rows 1 to 3 the price is at the left and its chips at the right, and in rows 6
// and 7 a toggle is at the left with the level it concerns at the right. Fields are created in
// reading order, which Tab follows by default.
QWidget* NewGeneralForm(TournamentEditPanel* panel, TournamentEditPanel::Ui& ui, QWidget* parent) {
    QWidget* card = LayoutKit::NewCard(parent);
    auto* form = new QGridLayout(card);
    form->setContentsMargins(Theme::Margin, Theme::Margin, Theme::Margin, Theme::Margin);
    form->setHorizontalSpacing(Theme::Margin);
    form->setVerticalSpacing(Theme::Spacing);
    // These hints only suggest an on-screen keyboard. They do not check the text, so any text can
    // still arrive from a physical keyboard and has to be handled when the field is read.
    constexpr auto money = Qt::ImhFormattedNumbersOnly;
    constexpr auto whole = Qt::ImhPreferNumbers;
    ui.nameField = AddField(form, {0, 0, 2}, u"TournamentName"_s, Qt::ImhNone, panel, ui);
    ui.buyInCostField = AddField(form, {1, 0}, u"BuyInPrice"_s, money, panel, ui);
    ui.buyInChipsField = AddField(form, {1, 1}, u"BuyInChips"_s, whole, panel, ui);
    ui.reBuyCostField = AddField(form, {2, 0}, u"ReBuyPrice"_s, money, panel, ui);
    ui.reBuyChipsField = AddField(form, {2, 1}, u"ReBuyChips"_s, whole, panel, ui);
    ui.addOnCostField = AddField(form, {3, 0}, u"AddOnPrice"_s, money, panel, ui);
    ui.addOnChipsField = AddField(form, {3, 1}, u"AddOnChips"_s, whole, panel, ui);
    ui.cashField = AddField(form, {4, 0}, u"ExtraCash"_s, money, panel, ui);
    ui.paidPositionsField = AddField(form, {4, 1}, u"PaidPositions"_s, Qt::ImhDigitsOnly, panel, ui);
    // This widget is given neither the panel nor ui, so its changes are not connected to
    // OnFieldChanged here.
    form->addWidget(new MoneySettingsFields(card), 5, 0, 1, 2);

    ui.reBuyToggle = NewToggle(u"ReBuysOffered"_s, panel, card);
    // The captioned field makes this row taller than the toggle; the alignment keeps the toggle at
    // its own size in the lower left corner instead of centring it.
    form->addWidget(ui.reBuyToggle, 6, 0, Qt::AlignLeft | Qt::AlignBottom);
    ui.rebuyLevelField = AddField(form, {6, 1}, u"ReBuysUntilLevel"_s, whole, panel, ui);
    ui.addOnToggle = NewToggle(u"AddOnOffered"_s, panel, card);
    form->addWidget(ui.addOnToggle, 7, 0, Qt::AlignLeft | Qt::AlignBottom);
    ui.addOnLevelField = AddField(form, {7, 1}, u"AddOnAfterLevel"_s, whole, panel, ui);
    ui.hide0AnteToggle = NewToggle(u"HideAnteIfZero"_s, panel, card);
    form->addWidget(ui.hide0AnteToggle, 8, 0, 1, 2, Qt::AlignLeft);
    // Row 9 is empty and takes the spare height, which keeps rows 0 to 8 together at the top. A
    // new row placed at 9 would need this stretch moved below it.
    form->setRowStretch(9, 1);
    return card;
}

// The chips with their coloured discs; the buy-in chips follow the stack they make.
QWidget* NewChips(TournamentEditPanel* panel, TournamentEditPanel::Ui& ui, QWidget* parent) {
    // The table, its hint and the stack label are created empty here; their contents come from the
    // panel.
    QWidget* card = LayoutKit::NewCard(parent);
    QVBoxLayout* column = LayoutKit::NewColumn(card, Theme::Spacing);
    auto* title = new QHBoxLayout();
    // The stretch on the title pushes both buttons to the right edge.
    title->addWidget(LayoutKit::NewLabel(u"Chips"_s, "subtitle", card), 1);
    QPushButton* add = LayoutKit::NewRowButton(u"AddChip"_s, "secondary", 0, card);
    QPushButton* remove = LayoutKit::NewRowButton(u"RemoveChip"_s, "danger", 0, card);
    title->addWidget(add);
    title->addWidget(remove);
    column->addLayout(title);
    ui.chipTable = new ChipTable(card);
    column->addWidget(ui.chipTable);
    ui.chipsHint = NewHint(card);
    column->addWidget(ui.chipsHint);
    ui.chipsStackLabel = new QLabel(card);
    ui.chipsStackLabel->setProperty("role", u"caption"_s);
    ui.chipsStackLabel->setWordWrap(true);
    column->addWidget(ui.chipsStackLabel);
    // Only the remove button is recorded, so the panel can reach it later; the add button is known
    // here alone.
    ui.removeChipButton = remove;
    QObject::connect(add, &QPushButton::clicked, panel, &TournamentEditPanel::OnAddChipClicked);
    QObject::connect(remove, &QPushButton::clicked, panel, &TournamentEditPanel::OnRemoveChipClicked);
    QObject::connect(ui.chipTable, &ChipTable::chipsEdited, panel, &TournamentEditPanel::OnChipsEdited);
    return card;
}

// Needs no panel, because the table's editCancelled signal is connected in Build together with
// that of the blinds table.
QWidget* NewPayouts(TournamentEditPanel::Ui& ui, QWidget* parent) {
    QWidget* card = LayoutKit::NewCard(parent);
    QVBoxLayout* column = LayoutKit::NewColumn(card, Theme::Spacing);
    column->addWidget(LayoutKit::NewLabel(u"Payouts"_s, "subtitle", card));
    ui.payoutTable = new DataTable(card);
    // The page scrolls; a table scrolling inside it would hide places.
    ui.payoutTable->SetHeightFollowsRows(true);
    column->addWidget(ui.payoutTable);
    ui.payoutHint = NewHint(card);
    column->addWidget(ui.payoutHint);
    ui.totalLabel = new QLabel(card);
    ui.totalLabel->setProperty("role", u"value"_s);
    ui.totalLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    column->addWidget(ui.totalLabel);
    // The card is stretched to fill its column, and this keeps the table, hint and total at its
    // top instead of spreading them out.
    column->addStretch(1);
    return card;
}

// Landscape: the form and the payouts side by side; portrait: one above the other, scrolling.
QWidget* NewGeneralPage(TournamentEditPanel* panel, TournamentEditPanel::Ui& ui, QWidget* parent,
                        Orientation orientation) {
    QScrollArea* scroll = LayoutKit::NewVerticalScrollArea(parent);
    // Not a Tab stop of its own: focusing a field scrolls it into view.
    scroll->setFocusPolicy(Qt::NoFocus);
    auto* content = new QWidget(scroll);
    // The casts give both branches one type, which the conditional operator needs; two unrelated
    // layout pointers have no common one. Passing content as parent installs the layout at once.
    QBoxLayout* arrangement = orientation == Orientation::Landscape
                                  ? static_cast<QBoxLayout*>(new QHBoxLayout(content))
                                  : static_cast<QBoxLayout*>(new QVBoxLayout(content));
    arrangement->setContentsMargins(0, 0, 0, 0);
    arrangement->setSpacing(Theme::Margin);
    // The form gets 3 parts and the side column 2. In landscape, 1000 pixels to share would become
    // 600 and 400, as far as minimum sizes allow; in portrait the same shares apply to height.
    arrangement->addWidget(NewGeneralForm(panel, ui, content), 3);
    auto* side = new QVBoxLayout();
    side->setSpacing(Theme::Margin);
    side->addWidget(NewChips(panel, ui, content));
    // The chips above have no stretch, so extra height goes to the payouts card.
    side->addWidget(NewPayouts(ui, content), 1);
    arrangement->addLayout(side, 2);
    // Set only after content has its layout: a scroll area does not show a widget whose layout is
    // added later. It also takes ownership of content.
    scroll->setWidget(content);
    return scroll;
}

// Landscape: the title above the level buttons' row. Portrait: the title above, adding a level across the
// width, inserting and deleting side by side below it, so that no caption is cut on a phone.
QWidget* NewBlindsPage(TournamentEditPanel* panel, TournamentEditPanel::Ui& ui, QWidget* parent,
                       Orientation orientation) {
    QWidget* card = LayoutKit::NewCard(parent);
    QVBoxLayout* column = LayoutKit::NewColumn(card, Theme::Spacing);
    QLabel* title = LayoutKit::NewLabel(u"BlindsSettingsButton"_s, "subtitle", card);
    QPushButton* add = LayoutKit::NewRowButton(u"AddLevel"_s, "secondary", 0, card);
    QPushButton* insert = LayoutKit::NewRowButton(u"InsertLevel"_s, "secondary", 0, card);
    QPushButton* remove = LayoutKit::NewRowButton(u"DeleteLevel"_s, "danger", 0, card);
    QPushButton* undo = LayoutKit::NewRowButton(u"UndoDeleteLevel"_s, "secondary", 0, card);
    QPushButton* generate = LayoutKit::NewRowButton(u"GenerateBlinds"_s, "primary", 0, card);
    QObject::connect(generate, &QPushButton::clicked, panel, &TournamentEditPanel::OnGenerateClicked);
    QObject::connect(undo, &QPushButton::clicked, panel, &TournamentEditPanel::OnUndoDeleteClicked);
    // Kept so that the panel can reach the button later; the other four are only connected.
    ui.undoDeleteButton = undo;
    QObject::connect(add, &QPushButton::clicked, panel, &TournamentEditPanel::OnAddLevelButtonClicked);
    QObject::connect(insert, &QPushButton::clicked, panel, &TournamentEditPanel::OnInsertLevelButtonClicked);
    QObject::connect(remove, &QPushButton::clicked, panel, &TournamentEditPanel::OnDeleteLevelButtonClicked);
    auto* actions = new QGridLayout();
    actions->setSpacing(Theme::Spacing);
    if (orientation == Orientation::Landscape) {
        // The buttons on a row of their own: beside the title, five were cut at 1024 pixels.
        actions->addWidget(title, 0, 0, 1, 5);
        // Fills columns 0 to 4 from left to right, generate first and undo last. The title above
        // spans the same five columns, so another button here needs that span widened too.
        for (int index = 0; QPushButton * button : {generate, add, insert, remove, undo})
            actions->addWidget(button, 1, index++);
    } else {
        // Two columns: the title, generate, add and undo span both, and only insert and remove
        // share a row.
        actions->addWidget(title, 0, 0, 1, 2);
        actions->addWidget(generate, 1, 0, 1, 2);
        actions->addWidget(add, 2, 0, 1, 2);
        actions->addWidget(insert, 3, 0);
        actions->addWidget(remove, 3, 1);
        actions->addWidget(undo, 4, 0, 1, 2);
    }
    column->addLayout(actions);
    // Not told to follow its rows as the payout table is: this page has no scroll area around it,
    // so the table takes the height left in the card.
    ui.blindsTable = new DataTable(card);
    column->addWidget(ui.blindsTable, 1);
    ui.blindsHint = NewHint(card);
    column->addWidget(ui.blindsHint);
    return card;
}

// The fields stand in a different order from the buttons on screen; ArrangeActions sets the
// visible and the Tab order.
struct Actions {
    QPushButton* switchPage;
    QPushButton* save;
    QPushButton* start;
    QPushButton* restart;
    QPushButton* close;
};

// The buttons are listed in the field order of Actions. All five share one type, so a mix-up would
// compile and connect a button to another one's slot.
Actions NewActions(TournamentEditPanel* panel, TournamentEditPanel::Ui& ui) {
    // Made without a caption, unlike the others, because its text depends on the page; the panel
    // gets it as switchButtonText and writes it.
    auto* switchPage = new QPushButton(panel);
    switchPage->setObjectName(u"SwitchPage"_s);
    switchPage->setProperty("role", u"secondary"_s);
    const Actions actions{
        switchPage,
        LayoutKit::NewButton(u"Save"_s, "secondary", panel),
        LayoutKit::NewButton(u"Continue"_s, "primary", panel),
        LayoutKit::NewButton(u"Restart"_s, "secondary", panel),
        LayoutKit::NewButton(u"Close"_s, "secondary", panel),
    };
    QObject::connect(actions.switchPage, &QPushButton::clicked, panel,
                     &TournamentEditPanel::OnSwitchButtonClicked);
    QObject::connect(actions.save, &QPushButton::clicked, panel,
                     &TournamentEditPanel::OnSaveTournamentClicked);
    QObject::connect(actions.start, &QPushButton::clicked, panel,
                     &TournamentEditPanel::OnStartTournamentClicked);
    QObject::connect(actions.restart, &QPushButton::clicked, panel,
                     &TournamentEditPanel::OnRestartTournamentClicked);
    QObject::connect(actions.close, &QPushButton::clicked, panel, &TournamentEditPanel::OnCloseClicked);
    // Only these two buttons are handed to the panel; the start button goes in as continueButton.
    ui.switchButtonText = actions.switchPage;
    ui.continueButton = actions.start;
    return actions;
}

// Landscape: one row, the page switch at the left, the way out and the starts at the right.
// Portrait: two rows, editing actions above, the way out and the starts below.
// Both read switch, save, close, restart, start, and Tab follows that reading.
QLayout* ArrangeActions(const Actions& actions, Orientation orientation) {
    // Tab follows this array and the eye follows the placements below, so a new or moved button
    // must be changed in both.
    QPushButton* const order[] = {actions.switchPage, actions.save, actions.close, actions.restart,
                                  actions.start};
    // Starts at 1 because each step links a button to the one before it: five buttons make four
    // links. They run from front to back so that each builds on the previous one.
    for (std::size_t index = 1; index < std::size(order); ++index)
        QWidget::setTabOrder(order[index - 1], order[index]);
    if (orientation == Orientation::Landscape) {
        auto* row = new QHBoxLayout();
        row->setSpacing(Theme::Spacing);
        row->addWidget(actions.switchPage);
        row->addWidget(actions.save);
        // Takes the spare width, leaving two buttons at the left and three at the right.
        row->addStretch(1);
        for (QPushButton* button : {actions.close, actions.restart, actions.start})
            row->addWidget(button);
        // The layout has no parent yet; it gets one when Build adds it to the main column.
        return row;
    }
    auto* grid = new QGridLayout();
    grid->setSpacing(Theme::Spacing);
    // Three columns: close ends the first row, and start stands right below it. Restart spans the
    // first two columns, so reading row by row gives the Tab order.
    grid->addWidget(actions.switchPage, 0, 0);
    grid->addWidget(actions.save, 0, 1);
    grid->addWidget(actions.close, 0, 2);
    grid->addWidget(actions.restart, 1, 0, 1, 2);
    grid->addWidget(actions.start, 1, 2);
    return grid;
}
}  // namespace

TournamentEditPanel* TournamentEditPanelLayout::Build(QWidget* parent, Orientation orientation) {
    auto* panel = new TournamentEditPanel(parent);
    panel->setObjectName(TournamentEditPanel::Name);
    panel->setProperty("role", u"panel"_s);
    TournamentEditPanel::Ui ui;
    QVBoxLayout* main = LayoutKit::NewColumn(panel, Theme::Spacing);
    main->addWidget(LayoutKit::NewLabel(u"TournamentSettings"_s, "title", panel));

    // The pages are built before the actions, so by default Tab goes through them before it
    // reaches the buttons.
    ui.generalSettings = NewGeneralPage(panel, ui, panel, orientation);
    ui.blindsSettings = NewBlindsPage(panel, ui, panel, orientation);
    // Both pages share the column with equal stretch, so a hidden one leaves its room to the
    // other. Neither is hidden here.
    main->addWidget(ui.generalSettings, 1);
    main->addWidget(ui.blindsSettings, 1);
    main->addLayout(ArrangeActions(NewActions(panel, ui), orientation));
    // Must follow both page helpers, which create these tables. Giving up a cell edit in either
    // one reaches the same slot.
    for (DataTable* table : {ui.payoutTable.data(), ui.blindsTable.data()})
        QObject::connect(table, &DataTable::editCancelled, panel, &TournamentEditPanel::OnTableEditCancelled);
    // ui is given away here, so nothing after this line may read it.
    panel->SetUi(std::move(ui));
    return panel;
}

}  // namespace Zelvat
