/*
 * Builds the players panel for one orientation, and the button and key on the clock that open it.
 * Build makes two cards, one with the seat list and one with the draw and the tables, and gathers
 * in a Ui struct the widgets the panel works with. The orientation then decides whether the cards
 * stand side by side or on tab pages. The struct goes to the panel before any signal is connected,
 * so no slot runs without its widgets. NewOpenButton shares no widgets with Build: it reaches the
 * panel by name through the UIController.
 */
#include "layouts/widgets/PlayersPanelLayout.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

#include "clock/widgets/GameControlPanel.h"
#include "layouts/widgets/LayoutKit.h"
#include "localization/TextLocalization.h"
#include "localization/widgets/TextLocalize.h"
#include "players/widgets/FindSeatPanel.h"
#include "ui/widgets/Theme.h"
#include "ui/widgets/UIController.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
// Minimum width of the main buttons; the five actions under the seat list ask for half of it, 60,
// so that three fit in a row.
constexpr int ActionButtonWidth = 120;

// Starts with no rows. Cells cannot be edited and at most one whole row can be selected, so an
// action has one player to work on or none.
QTableWidget* MakeSeatList(QWidget* parent) {
    auto* list = new QTableWidget(0, PlayersPanel::ColumnCount, parent);
    list->setObjectName(u"SeatList"_s);
    Theme::SetRole(list, "table");
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->verticalHeader()->hide();
    // While sorting is on, the table sorts again as items are put in, and a row can move before
    // all its cells are filled. Code that fills rows has to switch sorting off first and on again
    // afterwards.
    list->setSortingEnabled(true);
    // This call sets every column, so the one for the name column must come after it; the other
    // way round the names would lose their stretch.
    list->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    list->horizontalHeader()->setSectionResizeMode(PlayersPanel::NameColumn, QHeaderView::Stretch);
    return list;
}

// The name becomes the object name only; the caption is a separate label. No range is set here, so
// Qt's own 0 to 99 holds until another is given.
QSpinBox* MakeNumberField(const QString& name, QWidget* parent) {
    auto* field = new QSpinBox(parent);
    field->setObjectName(name);
    Theme::SetRole(field, "field");
    field->setMinimumHeight(Theme::FieldHeight);
    return field;
}

// Returns an empty card. Build hands this function itself to the panel as ui.tableCard, so the
// panel can make a card for a table without knowing how it is styled. It must therefore go on
// working without anything from Build but the parent.
QLabel* MakeTableCard(QWidget* parent) {
    auto* card = new QLabel(parent);
    card->setObjectName(u"TableCard"_s);
    Theme::SetRole(card, "card");
    card->setAttribute(Qt::WA_StyledBackground, true);
    card->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    card->setMargin(Theme::Spacing);
    // Names are typed by people: as plain text, one holding "<b>" is shown as written and not read
    // as markup.
    card->setTextFormat(Qt::PlainText);
    // The cards share the column's width: a long name is cut inside its card, not the card at the edge.
    card->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return card;
}
}  // namespace

// The orientation changes three things: which columns the seat list shows, the number of columns
// noted for the table cards, and how the two cards are arranged. All else is the same in both
// sets.
PlayersPanel* PlayersPanelLayout::Build(QWidget* parent, Orientation orientation) {
    const bool landscape = orientation == Orientation::Landscape;
    auto* panel = new PlayersPanel(parent);
    panel->setObjectName(PlayersPanel::Name);
    // The clock goes on underneath; this panel covers it.
    panel->setAttribute(Qt::WA_StyledBackground, true);
    // The selector matches by object name, so it has to agree with PlayersPanel::Name set above;
    // if only one of them changes, the background is lost. An alpha of 250 out of 255 is about 98%
    // opaque.
    panel->setStyleSheet(u"#Players { background: rgba(8, 12, 16, 250); }"_s);

    PlayersPanel::Ui ui;
    // The list and what is done to its players.
    QWidget* listCard = LayoutKit::NewCard(panel);
    auto* title = LayoutKit::NewLabel(u"Players"_s, "title", listCard);
    // Not the panel's own name, which its background is given by.
    title->setObjectName(u"PlayersTitle"_s);
    ui.summaryText = new QLabel(listCard);
    Theme::SetRole(ui.summaryText, "value");
    QPushButton* back = LayoutKit::NewButton(u"Back"_s, "secondary", listCard);
    back->setMinimumWidth(ActionButtonWidth);
    ui.backButton = back;
    auto* titleRow = new QHBoxLayout();
    titleRow->addWidget(title);
    titleRow->addSpacing(Theme::Margin);
    // The stretch gives the summary the spare width, which keeps Back at the right end of the row.
    titleRow->addWidget(ui.summaryText, 1);
    titleRow->addWidget(back);

    ui.nameField = new QLineEdit(listCard);
    ui.nameField->setObjectName(u"PlayerName"_s);
    ui.nameField->setMinimumHeight(Theme::FieldHeight);
    QPushButton* add = LayoutKit::NewRowButton(u"AddPlayer"_s, "primary", ActionButtonWidth, listCard);
    // Fixed keeps the button at its own size, so the spare width of the row goes to the name
    // field.
    add->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    ui.addButton = add;
    auto* entryRow = new QHBoxLayout();
    entryRow->addWidget(ui.nameField, 1);
    entryRow->addWidget(add);

    QTableWidget* seatList = MakeSeatList(listCard);
    seatList->sortByColumn(PlayersPanel::NameColumn, Qt::AscendingOrder);
    // A phone shows who sits where; the re-buys and add-ons are the director's, on a wide screen.
    seatList->setColumnHidden(PlayersPanel::ReBuysColumn, !landscape);
    // A hidden column still exists, so the column numbers are the same in both orientations and
    // cells can be filled without asking which one is shown.
    seatList->setColumnHidden(PlayersPanel::AddOnsColumn, !landscape);
    ui.seatList = seatList;
    ui.outButton = LayoutKit::NewRowButton(u"Out"_s, "danger", ActionButtonWidth / 2, listCard);
    ui.reBuyButton = LayoutKit::NewRowButton(u"ReBuy"_s, "secondary", ActionButtonWidth / 2, listCard);
    ui.addOnButton = LayoutKit::NewRowButton(u"AddOn"_s, "secondary", ActionButtonWidth / 2, listCard);
    ui.removeButton =
        LayoutKit::NewRowButton(u"RemovePlayer"_s, "secondary", ActionButtonWidth / 2, listCard);
    ui.undoButton = LayoutKit::NewRowButton(u"UndoOut"_s, "secondary", ActionButtonWidth / 2, listCard);
    auto* actions = new QGridLayout();
    actions->setSpacing(Theme::Spacing);
    const QList<QAbstractButton*> actionButtons{ui.outButton, ui.reBuyButton, ui.addOnButton, ui.removeButton,
                                                ui.undoButton};
    // Three a row: five side by side were cut to "Jut" and "raw sea" on a 1280-pixel screen.
    constexpr int perRow = 3;
    // The order of the list is the order on screen: RemovePlayer, index 3, starts the second row
    // at column 0, and UndoOut, index 4, follows at row 1, column 1.
    for (qsizetype i = 0; i < actionButtons.size(); ++i)
        actions->addWidget(actionButtons[i], static_cast<int>(i / perRow), static_cast<int>(i % perRow));
    ui.problemText = new QLabel(listCard);
    Theme::SetRole(ui.problemText, "hint");
    ui.problemText->setWordWrap(true);

    QVBoxLayout* listColumn = LayoutKit::NewColumn(listCard, Theme::Spacing);
    listColumn->addLayout(titleRow);
    listColumn->addLayout(entryRow);
    listColumn->addWidget(ui.problemText);
    listColumn->addWidget(seatList, 1);
    listColumn->addLayout(actions);

    // The draw, the moves and the tables.
    QWidget* tablesCard = LayoutKit::NewCard(panel);
    ui.tablesField = MakeNumberField(u"Tables"_s, tablesCard);
    ui.seatsField = MakeNumberField(u"Seats"_s, tablesCard);
    ui.differenceField = MakeNumberField(u"AllowedDifference"_s, tablesCard);
    QPushButton* draw = LayoutKit::NewRowButton(u"DrawSeats"_s, "primary", ActionButtonWidth, tablesCard);
    ui.drawButton = draw;
    auto* setup = new QGridLayout();
    setup->setSpacing(Theme::Spacing);
    // Each key serves as the caption's text key and matches the object name given to its field
    // above.
    const std::pair<QString, QSpinBox*> fields[] = {{u"Tables"_s, ui.tablesField},
                                                    {u"Seats"_s, ui.seatsField},
                                                    {u"AllowedDifference"_s, ui.differenceField}};
    // One a row, the caption beside its field: side by side they took the width the names need.
    int row = 0;
    for (const auto& [key, field] : fields) {
        setup->addWidget(LayoutKit::NewLabel(key, "caption", tablesCard), row, 0);
        setup->addWidget(field, row++, 1);
    }
    setup->setColumnStretch(1, 1);
    // After the three fields row is 3, the first free one; the button spans the caption and field
    // columns.
    setup->addWidget(draw, row, 0, 1, 2);

    auto* movesCaption = LayoutKit::NewLabel(u"MovesToMake"_s, "subtitle", tablesCard);
    ui.movesText = new QLabel(tablesCard);
    ui.movesText->setObjectName(u"MovesText"_s);
    Theme::SetRole(ui.movesText, "value");
    ui.movesText->setWordWrap(true);
    // Under the moves, across the column: beside them it was cut in a narrow column.
    QPushButton* moveDone = LayoutKit::NewRowButton(u"MoveDone"_s, "primary", ActionButtonWidth, tablesCard);
    ui.moveDoneButton = moveDone;
    auto* movesRow = new QVBoxLayout();
    movesRow->setSpacing(Theme::Spacing);
    movesRow->addWidget(ui.movesText);
    movesRow->addWidget(moveDone);

    QScrollArea* cardsScroll = LayoutKit::NewVerticalScrollArea(tablesCard);
    auto* cards = new QWidget(tablesCard);
    cards->setObjectName(u"TableCards"_s);
    // The grid itself is not told this number; it stays on the widget as a dynamic property.
    // Portrait has the larger one because the tables get a whole page there, not two fifths of the
    // width.
    cards->setProperty("columns", landscape ? 2 : 3);
    auto* grid = new QGridLayout(cards);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(Theme::Spacing);
    // Without this, a few cards would be spread over the whole height of the scroll area.
    grid->setAlignment(Qt::AlignTop);
    // The grid is already on the widget here, as a scroll area needs the layout set before it
    // takes the widget. From now on the scroll area owns it.
    cardsScroll->setWidget(cards);
    ui.tableCards = cards;
    ui.tableCard = &MakeTableCard;

    QVBoxLayout* tablesColumn = LayoutKit::NewColumn(tablesCard, Theme::Spacing);
    tablesColumn->addLayout(setup);
    tablesColumn->addWidget(movesCaption);
    tablesColumn->addLayout(movesRow);
    tablesColumn->addWidget(cardsScroll, 1);

    if (landscape) {
        auto* whole = new QHBoxLayout(panel);
        whole->setContentsMargins(Theme::Margin, Theme::Margin, Theme::Margin, Theme::Margin);
        whole->setSpacing(Theme::Margin);
        // Stretches of 3 and 2: of 1000 pixels to share, the list gets 600 and the tables 400, as
        // far as their minimum sizes allow.
        whole->addWidget(listCard, 3);
        whole->addWidget(tablesCard, 2);
    } else {
        // A phone shows the list and the tables each on a page of its own.
        auto* pages = new QTabWidget(panel);
        pages->setObjectName(u"PlayersPages"_s);
        pages->setDocumentMode(true);
        // The titles are left empty, and the panel gets the tab widget through ui.pages. The list
        // is page 0 and the tables page 1. In landscape ui.pages is never set, so the panel must
        // manage without it.
        pages->addTab(listCard, QString());
        pages->addTab(tablesCard, QString());
        ui.pages = pages;
        auto* whole = new QVBoxLayout(panel);
        whole->setContentsMargins(Theme::Spacing, Theme::Spacing, Theme::Spacing, Theme::Spacing);
        whole->addWidget(pages);
    }

    // Not moved, because the connections below still read ui. They come after this call, so a
    // value put into a number field during it does not reach OnSettingsChanged.
    panel->SetUi(ui);
    // textEdited comes from the user's editing, not from setText, so code can clear the field
    // without calling OnNameEdited.
    QObject::connect(ui.nameField, &QLineEdit::textEdited, panel, &PlayersPanel::OnNameEdited);
    QObject::connect(ui.nameField, &QLineEdit::returnPressed, panel, &PlayersPanel::OnAddClicked);
    QObject::connect(add, &QPushButton::clicked, panel, &PlayersPanel::OnAddClicked);
    QObject::connect(draw, &QPushButton::clicked, panel, &PlayersPanel::OnDrawClicked);
    QObject::connect(moveDone, &QPushButton::clicked, panel, &PlayersPanel::OnMoveDoneClicked);
    QObject::connect(back, &QPushButton::clicked, panel, &PlayersPanel::OnBackClicked);
    QObject::connect(ui.outButton, &QAbstractButton::clicked, panel, &PlayersPanel::OnOutClicked);
    QObject::connect(ui.reBuyButton, &QAbstractButton::clicked, panel, &PlayersPanel::OnReBuyClicked);
    QObject::connect(ui.addOnButton, &QAbstractButton::clicked, panel, &PlayersPanel::OnAddOnClicked);
    QObject::connect(ui.removeButton, &QAbstractButton::clicked, panel, &PlayersPanel::OnRemoveClicked);
    QObject::connect(ui.undoButton, &QAbstractButton::clicked, panel, &PlayersPanel::OnUndoClicked);
    // The number of tables is not connected here; only these two report a change at once.
    for (QSpinBox* field : {ui.seatsField.data(), ui.differenceField.data()})
        QObject::connect(field, &QSpinBox::valueChanged, panel, &PlayersPanel::OnSettingsChanged);
    return panel;
}

// Whether the clock is a client is read once, here: the panel name and the caption stay as they
// were when the button was made.
QToolButton* PlayersPanelLayout::NewOpenButton(GameControlPanel* clock, QWidget* bar) {
    const QString panelName = clock->isClient ? FindSeatPanel::Name : PlayersPanel::Name;
    auto* button = new QToolButton(bar);
    button->setObjectName(u"PlayersButton"_s);
    button->setProperty("role", u"icon"_s);
    button->setIcon(Theme::Icon(u"players"_s));
    button->setIconSize(QSize(Theme::IconSize, Theme::IconSize));
    // A click leaves the keyboard focus where it was, so Space does not end up pressing this
    // button.
    button->setFocusPolicy(Qt::NoFocus);
    const QString caption = TextLocalization::Get(clock->isClient ? u"FindYourSeat"_s : u"Players"_s);
    button->setToolTip(caption);
    button->setAccessibleName(caption);
    // The name is captured by value because the lambda outlives this function. The controller is
    // looked up at each press; with none, or with the panel already open, nothing happens.
    const auto open = [panelName] {
        if (UIController* panels = UIController::Instance(); panels != nullptr && !panels->IsOpen(panelName))
            panels->OpenPanel(panelName);
    };
    QObject::connect(button, &QToolButton::clicked, clock, open);
    auto* key = new QShortcut(QKeySequence(Qt::Key_P), clock);
    // P counts only while the focus is on the clock or one of its children, so it stays an
    // ordinary letter in a text field elsewhere.
    key->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(key, &QShortcut::activated, clock, open);
    return button;
}

}  // namespace Zelvat
