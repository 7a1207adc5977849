/*
 * Creates preconfigured widgets and layouts for the panel builders and keeps no state of its own.
 * The more special pieces start from the plain ones and adjust them, as the row button does with
 * NewButton and the centred card with NewCard. Widgets get their parent on creation, which then
 * owns them. NewColumn, NewSideColumn and NewCentredCard install a layout on the widget they are
 * given, so that widget must not have one yet: Qt refuses a second.
 */
#include "layouts/widgets/LayoutKit.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QScrollArea>

#include "core/widgets/VersionDisplay.h"
#include "localization/widgets/LocalizedCaption.h"
#include "localization/widgets/TextLocalize.h"
#include "ui/widgets/Theme.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

QPushButton* LayoutKit::NewButton(const QString& key, const char* role, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(key);
    button->setProperty("role", QString::fromLatin1(role));
    // Enter presses the button that has the keyboard, as Space does; Qt does so only inside dialogs.
    button->setAutoDefault(true);
    new LocalizedCaption(key, button);
    return button;
}

QPushButton* LayoutKit::NewRowButton(const QString& key, const char* role, int minimumWidth,
                                     QWidget* parent) {
    QPushButton* button = NewButton(key, role, parent);
    // Replaces the name NewButton gave: the key "Close" yields "CloseButton". The caption keeps
    // using the bare key.
    button->setObjectName(key + u"Button"_s);
    button->setMinimumWidth(minimumWidth);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

TextLocalize* LayoutKit::NewLabel(const QString& key, const char* role, QWidget* parent) {
    auto* label = new TextLocalize(key, parent);
    label->setObjectName(key);
    Theme::SetRole(label, role);
    return label;
}

TextLocalize* LayoutKit::NewWrappedLabel(const QString& key, const char* role, QWidget* parent) {
    TextLocalize* label = NewLabel(key, role, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

QWidget* LayoutKit::NewCard(QWidget* parent) {
    auto* card = new QWidget(parent);
    card->setObjectName(u"Card"_s);
    Theme::SetRole(card, "card");
    // Has the style paint the widget's background.
    card->setAttribute(Qt::WA_StyledBackground, true);
    return card;
}

QWidget* LayoutKit::NewCentredCard(QWidget* panel, Orientation orientation, int landscapeWidth,
                                   int stretchBelow) {
    const bool landscape = orientation == Orientation::Landscape;
    QWidget* card = NewCard(panel);
    if (landscape)
        card->setFixedWidth(landscapeWidth);
    // Preferred, not Maximum: a card with wrapped text grows to the height its text needs at its width.
    card->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(Theme::Margin, Theme::Margin, Theme::Margin, Theme::Margin);
    panelLayout->addStretch(1);
    // Centred by stretches, not by an alignment: an aligned item loses the height its wrapped text needs.
    auto* row = new QHBoxLayout();
    // Equal stretches on both sides centre the fixed-width card. In portrait there are none, so
    // the card fills the row.
    if (landscape)
        row->addStretch(1);
    row->addWidget(card);
    if (landscape)
        row->addStretch(1);
    panelLayout->addLayout(row);
    // Spare height is shared in the ratio 1 to stretchBelow: with 3, a spare 400 pixels become 100
    // above and 300 below.
    panelLayout->addStretch(stretchBelow);
    return card;
}

QScrollArea* LayoutKit::NewVerticalScrollArea(QWidget* parent) {
    auto* scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Content whose minimum width exceeds the area is cut off at the side, so rows must be able to
    // shrink to it.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return scroll;
}

QVBoxLayout* LayoutKit::NewColumn(QWidget* owner, int spacing) {
    auto* column = new QVBoxLayout(owner);
    column->setContentsMargins(Theme::Margin, Theme::Margin, Theme::Margin, Theme::Margin);
    column->setSpacing(spacing);
    return column;
}

QWidget* LayoutKit::NewRowContainer(QScrollArea* scroll) {
    auto* container = new QWidget(scroll);
    auto* rows = new QVBoxLayout(container);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(8);
    // Without this, a few rows in a tall area would be spread over its whole height.
    rows->setAlignment(Qt::AlignTop);
    // Comes after the layout is installed, as Qt asks for setWidget. The scroll area now owns the
    // container and would delete one set earlier.
    scroll->setWidget(container);
    return container;
}

QVBoxLayout* LayoutKit::NewSideColumn(QWidget* panel, QWidget* content) {
    auto* main = new QHBoxLayout(panel);
    main->setContentsMargins(Theme::Margin, Theme::Margin, Theme::Margin, Theme::Margin);
    main->setSpacing(Theme::Margin);
    main->addWidget(content, 1);
    // A layout has no fixed width of its own, so a widget carries it. In a panel 1280 wide the
    // content gets 1000 less three margins: the two outer ones and the gap.
    auto* sideArea = new QWidget(panel);
    auto* side = new QVBoxLayout(sideArea);
    side->setContentsMargins(0, 0, 0, 0);
    side->setSpacing(Theme::Spacing);
    sideArea->setFixedWidth(280);
    main->addWidget(sideArea);
    return side;
}

QLabel* LayoutKit::NewVersionLabel(QWidget* parent) {
    auto* version = new VersionDisplay(parent);
    version->setProperty("role", u"caption"_s);
    version->setAlignment(Qt::AlignCenter);
    return version;
}

}  // namespace Zelvat
