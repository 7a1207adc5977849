/*
 * Builds the history panel for one orientation: a card with the list of tournaments and the
 * details of the selected one, and buttons for exporting and closing. The widgets are made once,
 * the same for both orientations; only the direction of the card's body, the list's fixed side and
 * the place of the buttons differ. Clicks and row changes go straight to the panel's handlers, and
 * the widgets the panel works with are gathered in a HistoryPanel::Ui that SetUi hands over at the
 * end.
 */
#include "layouts/widgets/HistoryPanelLayout.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "layouts/widgets/LayoutKit.h"
#include "localization/widgets/TextLocalize.h"
#include "results/widgets/StandingsTable.h"
#include "ui/widgets/Theme.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
// The list is fixed only along the direction it shares with the details, so those get all the room
// left over.
constexpr int PortraitListHeight = 240;
constexpr int LandscapeListWidth = 420;
}  // namespace

HistoryPanel* HistoryPanelLayout::Build(QWidget* parent, Orientation orientation) {
    auto* panel = new HistoryPanel(parent);
    panel->setObjectName(HistoryPanel::Name);
    Theme::SetRole(panel, "panel");
    const bool landscape = orientation == Orientation::Landscape;

    QWidget* card = LayoutKit::NewCard(panel);
    QVBoxLayout* column = LayoutKit::NewColumn(card, Theme::Spacing);
    column->addWidget(LayoutKit::NewLabel(u"History"_s, "title", card));
    HistoryPanel::Ui ui;
    ui.list = new QListWidget(card);
    ui.list->setObjectName(u"Played"_s);
    ui.list->setProperty("role", u"table"_s);
    // The list is still empty here, so no row change can reach the panel before SetUi has given it
    // its widgets.
    QObject::connect(ui.list, &QListWidget::currentRowChanged, panel, &HistoryPanel::OnSelectionChanged);
    ui.summaryText = new QLabel(card);
    Theme::SetRole(ui.summaryText, "caption");
    ui.standings = new StandingsTable(card);
    ui.statusText = new QLabel(card);
    Theme::SetRole(ui.statusText, "caption");
    ui.statusText->setWordWrap(true);
    // Made without a parent: body takes it over in addLayout, as column then takes over body.
    auto* detail = new QVBoxLayout();
    detail->setSpacing(Theme::Spacing);
    detail->addWidget(ui.summaryText);
    detail->addWidget(ui.standings, 1);
    detail->addWidget(ui.statusText);
    // The casts give both branches one type: neither of the two layout classes converts to the
    // other.
    QBoxLayout* body =
        landscape ? static_cast<QBoxLayout*>(new QHBoxLayout()) : static_cast<QBoxLayout*>(new QVBoxLayout());
    body->setSpacing(Theme::Margin);
    if (landscape)
        ui.list->setFixedWidth(LandscapeListWidth);
    else
        ui.list->setFixedHeight(PortraitListHeight);
    body->addWidget(ui.list);
    // The stretch of 1 gives the details the spare room; within them the standings table takes
    // what the two texts leave.
    body->addLayout(detail, 1);
    column->addLayout(body, 1);

    QPushButton* exportOne = LayoutKit::NewButton(u"ResultsExport"_s, "secondary", panel);
    QPushButton* exportAll = LayoutKit::NewButton(u"ResultsExportAll"_s, "secondary", panel);
    QPushButton* close = LayoutKit::NewButton(u"Close"_s, "secondary", panel);
    QObject::connect(exportOne, &QPushButton::clicked, panel, &HistoryPanel::OnExportOneClicked);
    QObject::connect(exportAll, &QPushButton::clicked, panel, &HistoryPanel::OnExportAllClicked);
    QObject::connect(close, &QPushButton::clicked, panel, &HistoryPanel::OnCloseClicked);
    if (landscape) {
        // NewSideColumn installs the panel's layout and places the card in it, so the card is not
        // added again here. NewColumn below starts empty and needs the card added.
        QVBoxLayout* side = LayoutKit::NewSideColumn(panel, card);
        side->addWidget(exportOne);
        side->addWidget(exportAll);
        // Pushes Close to the bottom of the column, away from the exports.
        side->addStretch(1);
        side->addWidget(close);
    } else {
        QVBoxLayout* main = LayoutKit::NewColumn(panel, Theme::Spacing);
        main->addWidget(card, 1);
        auto* grid = new QGridLayout();
        grid->setSpacing(Theme::Spacing);
        grid->addWidget(exportOne, 0, 0);
        grid->addWidget(exportAll, 0, 1);
        // Second row, first column, one row high and two columns wide: Close lies under both
        // exports.
        grid->addWidget(close, 1, 0, 1, 2);
        main->addLayout(grid);
    }
    ui.exportOneButton = exportOne;
    ui.exportAllButton = exportAll;
    panel->SetUi(std::move(ui));
    return panel;
}

}  // namespace Zelvat
