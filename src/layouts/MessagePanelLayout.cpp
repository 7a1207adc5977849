/*
 * Builds a message box: a dimmed panel with a card that holds a text and a row of buttons. Ok, Yes
 * and No are all made here, and the panel receives pointers to them and to the text label. Their
 * clicks go straight to the panel's slots.
 */
#include "layouts/MessagePanelLayout.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "editing/LocalizedCaption.h"
#include "ui/MessagePanel.h"
#include "ui/Theme.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
constexpr int LandscapeCardWidth = 640;
constexpr int ButtonMinimumWidth = 180;

// The object name is the caption key with "Button" added, so "Yes" gives "YesButton". Expanding
// widths let the buttons that are visible fill the row together.
QPushButton* MakeButton(const QString& key, const char* role, QWidget* parent) {
    QPushButton* button = LocalizedCaption::NewButton(key, role, parent);
    button->setObjectName(key + u"Button"_s);
    button->setMinimumWidth(ButtonMinimumWidth);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}
}  // namespace

MessagePanel* MessagePanelLayout::Build(QWidget* parent, Orientation orientation) {
    auto* panel = new MessagePanel(parent);
    panel->setObjectName(MessagePanel::Name);
    // The dimmer covers the whole screen, so the panel underneath shows but takes no clicks.
    Theme::SetRole(panel, "overlay");

    auto* card = new QWidget(panel);
    card->setObjectName(u"Card"_s);
    Theme::SetRole(card, "card");
    card->setAttribute(Qt::WA_StyledBackground, true);
    // Opaque and lighter than the cards of the panel below, so the message stands out from them.
    card->setStyleSheet(
        u"#Card { background: rgb(30, 40, 50); border: 1px solid rgba(255, 255, 255, 70); }"_s);
    if (orientation == Orientation::Landscape)
        card->setFixedWidth(LandscapeCardWidth);
    card->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);

    // The label starts empty; its text comes later, through the pointer the panel is given below.
    auto* text = new QLabel(card);
    text->setObjectName(u"Text"_s);
    Theme::SetRole(text, "message");
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    // Without this QLabel guesses the format, and a message that looks like markup would be shown
    // as rich text instead of as written.
    text->setTextFormat(Qt::PlainText);
    // Twice the font's pixel size keeps the card from collapsing around an empty or very short
    // message.
    text->setMinimumHeight(2 * Theme::MessagePixelSize);

    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(Theme::Spacing);
    QPushButton* ok = MakeButton(u"Ok"_s, "primary", card);
    QPushButton* no = MakeButton(u"No"_s, "secondary", card);
    QPushButton* yes = MakeButton(u"Yes"_s, "primary", card);
    // The safe answer on the left, the one that acts on the right, as in the platform's own dialogs.
    buttons->addWidget(no);
    buttons->addWidget(yes);
    // Ok shares the row with the other two. A box layout gives hidden widgets no room, so it fills
    // the row alone when they are hidden.
    buttons->addWidget(ok);

    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(Theme::Margin, Theme::Margin, Theme::Margin, Theme::Margin);
    cardLayout->setSpacing(Theme::Margin);
    cardLayout->addWidget(text);
    cardLayout->addLayout(buttons);

    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(Theme::Margin, Theme::Margin, Theme::Margin, Theme::Margin);
    panelLayout->addStretch(1);
    // The landscape card has a fixed width and is centred; in portrait it stretches between the
    // margins.
    panelLayout->addWidget(card, 0,
                           orientation == Orientation::Landscape ? Qt::AlignHCenter : Qt::Alignment());
    panelLayout->addStretch(1);

    panel->text = text;
    panel->okButton = ok;
    panel->yesButton = yes;
    panel->noButton = no;
    // Both orientations start with Ok as the default selection, whichever buttons are shown later.
    panel->defaultSelected = ok;
    QObject::connect(ok, &QPushButton::clicked, panel, &MessagePanel::OnOkClicked);
    QObject::connect(yes, &QPushButton::clicked, panel, &MessagePanel::OnYesClicked);
    QObject::connect(no, &QPushButton::clicked, panel, &MessagePanel::OnNoClicked);
    return panel;
}

}  // namespace Zelvat
