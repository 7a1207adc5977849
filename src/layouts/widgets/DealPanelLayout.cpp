/*
 * Builds the deal panel: a title, two texts, a grid and three buttons on a card. Only the grid's
 * heading row is filled here; the grid goes to the panel, so that player rows can be added under
 * the headings. The panel also gets the texts and the two accept buttons, while the close button
 * is known to it only by its click.
 */
#include "layouts/widgets/DealPanelLayout.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "layouts/widgets/LayoutKit.h"
#include "localization/widgets/TextLocalize.h"
#include "ui/widgets/Theme.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
constexpr int LandscapeCardWidth = 900;
}  // namespace

DealPanel* DealPanelLayout::Build(QWidget* parent, Orientation orientation) {
    auto* panel = new DealPanel(parent);
    panel->setObjectName(DealPanel::Name);
    Theme::SetRole(panel, "overlay");
    QWidget* card = LayoutKit::NewCentredCard(panel, orientation, LandscapeCardWidth);
    // Opaque, as the message's card: the clock underneath would show through a translucent one.
    card->setStyleSheet(
        u"#Card { background: rgb(30, 40, 50); border: 1px solid rgba(255, 255, 255, 70); }"_s);
    QVBoxLayout* column = LayoutKit::NewColumn(card, Theme::Spacing);
    column->addWidget(LayoutKit::NewLabel(u"ResultsDeal"_s, "title", card));
    DealPanel::Ui ui;
    ui.prizesText = new QLabel(card);
    Theme::SetRole(ui.prizesText, "value");
    ui.prizesText->setWordWrap(true);
    column->addWidget(ui.prizesText);
    ui.hintText = new QLabel(card);
    Theme::SetRole(ui.hintText, "caption");
    ui.hintText->setWordWrap(true);
    column->addWidget(ui.hintText);

    auto* rows = new QGridLayout();
    rows->setHorizontalSpacing(Theme::Spacing);
    rows->setVerticalSpacing(Theme::Spacing / 2);
    for (int index = 0;
         const QString& key : {u"DealPlayers"_s, u"DealChips"_s, u"DealIcm"_s, u"DealChipCount"_s}) {
        QLabel* caption = LayoutKit::NewLabel(key, "caption", card);
        // The first two headings are aligned left and the last two right. The index rises only
        // when the heading is added, so alignment and column agree: "DealIcm" has index 2, is
        // aligned right and lands in column 2.
        caption->setAlignment(index >= 2 ? Qt::AlignRight | Qt::AlignVCenter
                                         : Qt::AlignLeft | Qt::AlignVCenter);
        rows->addWidget(caption, 0, index++);
    }
    // Columns 1 to 3 share their width as 2:1:1 where their minimum widths allow it, so 400 pixels
    // become 200, 100 and 100. Column 0 has no stretch and takes only what it needs.
    rows->setColumnStretch(1, 2);
    rows->setColumnStretch(2, 1);
    rows->setColumnStretch(3, 1);
    column->addLayout(rows);
    ui.rowsGrid = rows;

    QPushButton* close = LayoutKit::NewRowButton(u"Close"_s, "secondary", 0, card);
    QPushButton* byChips = LayoutKit::NewRowButton(u"DealAcceptChipCount"_s, "secondary", 0, card);
    QPushButton* byIcm = LayoutKit::NewRowButton(u"DealAcceptIcm"_s, "primary", 0, card);
    QObject::connect(close, &QPushButton::clicked, panel, &DealPanel::OnCloseClicked);
    QObject::connect(byChips, &QPushButton::clicked, panel, &DealPanel::OnAcceptChipCountClicked);
    QObject::connect(byIcm, &QPushButton::clicked, panel, &DealPanel::OnAcceptIcmClicked);
    // The casts give both branches one type, which the conditional operator needs; the code below
    // then works with either direction.
    QBoxLayout* buttons = orientation == Orientation::Landscape ? static_cast<QBoxLayout*>(new QHBoxLayout())
                                                                : static_cast<QBoxLayout*>(new QVBoxLayout());
    buttons->setSpacing(Theme::Spacing);
    for (QPushButton* button : {close, byChips, byIcm})
        buttons->addWidget(button);
    column->addLayout(buttons);
    ui.acceptIcmButton = byIcm;
    ui.acceptChipCountButton = byChips;
    // Must come after the last pointer is set. The struct is moved from here, so nothing may read
    // it afterwards.
    panel->SetUi(std::move(ui));
    return panel;
}

}  // namespace Zelvat
