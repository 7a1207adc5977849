#include "layouts/widgets/MessagePanelLayout.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "layouts/widgets/LayoutKit.h"
#include "ui/widgets/MessagePanel.h"
#include "ui/widgets/Theme.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
constexpr int LandscapeCardWidth = 640;
constexpr int ButtonMinimumWidth = 180;
}  // namespace

MessagePanel* MessagePanelLayout::Build(QWidget* parent, Orientation orientation) {
    auto* panel = new MessagePanel(parent);
    panel->setObjectName(MessagePanel::Name);
    // The dimmer covers the whole screen, so the panel underneath shows but takes no clicks.
    Theme::SetRole(panel, "overlay");

    QWidget* card = LayoutKit::NewCentredCard(panel, orientation, LandscapeCardWidth);
    // Opaque and lighter than the cards of the panel below, so the message stands out from them.
    card->setStyleSheet(
        u"#Card { background: rgb(30, 40, 50); border: 1px solid rgba(255, 255, 255, 70); }"_s);

    auto* text = new QLabel(card);
    text->setObjectName(u"Text"_s);
    Theme::SetRole(text, "message");
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    text->setTextFormat(Qt::PlainText);
    text->setMinimumHeight(2 * Theme::MessagePixelSize);

    // Side by side in landscape; on a narrow portrait screen one above the other, each full width.
    QBoxLayout* buttons = orientation == Orientation::Landscape ? static_cast<QBoxLayout*>(new QHBoxLayout())
                                                                : static_cast<QBoxLayout*>(new QVBoxLayout());
    buttons->setSpacing(Theme::Spacing);
    QPushButton* ok = LayoutKit::NewRowButton(u"Ok"_s, "primary", ButtonMinimumWidth, card);
    QPushButton* no = LayoutKit::NewRowButton(u"No"_s, "secondary", ButtonMinimumWidth, card);
    QPushButton* yes = LayoutKit::NewRowButton(u"Yes"_s, "primary", ButtonMinimumWidth, card);
    QPushButton* goBack = LayoutKit::NewRowButton(u"GoBack"_s, "secondary", ButtonMinimumWidth, card);
    QPushButton* discard = LayoutKit::NewRowButton(u"Discard"_s, "danger", ButtonMinimumWidth, card);
    QPushButton* save = LayoutKit::NewRowButton(u"Save"_s, "primary", ButtonMinimumWidth, card);
    // The safe answer on the left, the one that acts on the right, as in the platform's own dialogs.
    for (QPushButton* button : {no, yes, goBack, discard, save, ok})
        buttons->addWidget(button);
    // Each opening shows the buttons of its kind of message.
    for (QPushButton* button : {no, yes, goBack, discard, save})
        button->hide();

    QVBoxLayout* cardLayout = LayoutKit::NewColumn(card, Theme::Margin);
    cardLayout->addWidget(text);
    cardLayout->addLayout(buttons);

    panel->SetUi({.text = text,
                  .okButton = ok,
                  .yesButton = yes,
                  .noButton = no,
                  .saveButton = save,
                  .discardButton = discard,
                  .goBackButton = goBack});
    QObject::connect(ok, &QPushButton::clicked, panel, &MessagePanel::OnOkClicked);
    QObject::connect(yes, &QPushButton::clicked, panel, &MessagePanel::OnYesClicked);
    QObject::connect(no, &QPushButton::clicked, panel, &MessagePanel::OnNoClicked);
    QObject::connect(save, &QPushButton::clicked, panel, &MessagePanel::OnSaveClicked);
    QObject::connect(discard, &QPushButton::clicked, panel, &MessagePanel::OnDiscardClicked);
    QObject::connect(goBack, &QPushButton::clicked, panel, &MessagePanel::OnGoBackClicked);
    return panel;
}

}  // namespace Zelvat
