/*
 * Builds the results panel as an opaque card in the middle of a dimmed screen: heading, title,
 * summary, standings, a status line and four buttons. The clicks go straight to the panel's slots,
 * while the widgets it changes later are handed over in a Ui struct at the end.
 */
#include "layouts/widgets/ResultsPanelLayout.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "layouts/widgets/LayoutKit.h"
#include "localization/widgets/TextLocalize.h"
#include "results/widgets/StandingsTable.h"
#include "ui/widgets/Theme.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
constexpr int LandscapeCardWidth = 960;
// Room for the heading and a few places, however many places there are.
constexpr int StandingsMinimumHeight = 160;
}  // namespace

ResultsPanel* ResultsPanelLayout::Build(QWidget* parent, Orientation orientation) {
    auto* panel = new ResultsPanel(parent);
    panel->setObjectName(ResultsPanel::Name);
    Theme::SetRole(panel, "overlay");
    QWidget* card = LayoutKit::NewCentredCard(panel, orientation, LandscapeCardWidth);
    // Opaque, as the message's card: the clock underneath would show through a translucent one.
    card->setStyleSheet(
        u"#Card { background: rgb(30, 40, 50); border: 1px solid rgba(255, 255, 255, 70); }"_s);
    QVBoxLayout* column = LayoutKit::NewColumn(card, Theme::Spacing);
    column->addWidget(LayoutKit::NewLabel(u"Results"_s, "subtitle", card));

    ResultsPanel::Ui ui;
    ui.titleText = new QLabel(card);
    Theme::SetRole(ui.titleText, "title");
    ui.titleText->setWordWrap(true);
    ui.summaryText = new QLabel(card);
    Theme::SetRole(ui.summaryText, "caption");
    ui.standings = new StandingsTable(card);
    ui.standings->setMinimumHeight(StandingsMinimumHeight);
    // Maximum stops the table at its own size hint, so a short list leaves no empty space inside
    // it; a long one can be squeezed down to the minimum height above.
    ui.standings->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    ui.statusText = new QLabel(card);
    Theme::SetRole(ui.statusText, "caption");
    ui.statusText->setWordWrap(true);
    // A hidden widget takes no room in the column, so the card has no gap until there is a status
    // to show.
    ui.statusText->hide();
    // The casts give the braced list one common type. Only the standings get a stretch, so spare
    // height goes to them first.
    for (QWidget* widget : {static_cast<QWidget*>(ui.titleText), static_cast<QWidget*>(ui.summaryText),
                            static_cast<QWidget*>(ui.standings), static_cast<QWidget*>(ui.statusText)})
        column->addWidget(widget, widget == ui.standings ? 1 : 0);

    // A minimum width of 0 lets two buttons share a row on a narrow screen.
    QPushButton* close = LayoutKit::NewRowButton(u"Close"_s, "secondary", 0, card);
    QPushButton* exportCsv = LayoutKit::NewRowButton(u"ResultsExport"_s, "secondary", 0, card);
    QPushButton* deal = LayoutKit::NewRowButton(u"ResultsDeal"_s, "secondary", 0, card);
    QPushButton* keep = LayoutKit::NewRowButton(u"ResultsKeep"_s, "primary", 0, card);
    QObject::connect(close, &QPushButton::clicked, panel, &ResultsPanel::OnCloseClicked);
    QObject::connect(exportCsv, &QPushButton::clicked, panel, &ResultsPanel::OnExportClicked);
    QObject::connect(deal, &QPushButton::clicked, panel, &ResultsPanel::OnDealClicked);
    QObject::connect(keep, &QPushButton::clicked, panel, &ResultsPanel::OnKeepClicked);
    // In a row on a wide card, two by two on a phone; the way out first, ending the tournament last.
    auto* buttons = new QGridLayout();
    buttons->setSpacing(Theme::Spacing);
    const bool landscape = orientation == Orientation::Landscape;
    for (int index = 0; QPushButton * button : {close, exportCsv, deal, keep}) {
        // For deal, index 2, this gives row 0, column 2 in landscape and row 1, column 0 in
        // portrait.
        buttons->addWidget(button, landscape ? 0 : index / 2, landscape ? index : index % 2);
        ++index;
    }
    column->addLayout(buttons);
    ui.keepButton = keep;
    ui.dealButton = deal;
    // The last use of ui, so it can be moved; the connections above used the local pointers.
    panel->SetUi(std::move(ui));
    return panel;
}

}  // namespace Zelvat
