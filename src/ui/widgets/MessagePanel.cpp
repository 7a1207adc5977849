#include "ui/widgets/MessagePanel.h"

#include <QLabel>
#include <utility>

#include "ui/widgets/FocusCycle.h"
#include "ui/widgets/UIController.h"

namespace Zelvat {

void MessagePanel::Open(std::shared_ptr<PanelParams> parameters) {
    UIDialog::Open(parameters);
    myParams = std::dynamic_pointer_cast<MessagePanelParams>(parameters);
    if (!myParams)
        return;
    if (text)
        text->setText(myParams->Message);
    ShowButtonsFor(myParams->Type);
}

void MessagePanel::ShowButtonsFor(MessageType type) {
    const bool question = type == MessageType::YesNoQuestion;
    const bool saveOrDiscard = type == MessageType::SaveOrDiscardQuestion;
    const std::pair<QPointer<QWidget>, bool> buttons[] = {
        {okButton, type == MessageType::Message},
        {yesButton, question},
        {noButton, question},
        {saveButton, saveOrDiscard},
        {discardButton, saveOrDiscard},
        {goBackButton, saveOrDiscard},
    };
    for (const auto& [button, shown] : buttons) {
        if (button)
            button->setVisible(shown);
    }
    // The keyboard starts on the safe answer to a question: the one that changes nothing.
    defaultSelected = question ? noButton : saveOrDiscard ? goBackButton : okButton;
}

// The asking panel lies visible underneath; the keyboard stays on the answers.
bool MessagePanel::focusNextPrevChild(bool next) {
    return FocusCycle::MoveWithin(this, next);
}

void MessagePanel::CloseWithAnswer(DialogResult answer) {
    // Held here: a handler that opens a follow-up message replaces myParams while it runs.
    const std::shared_ptr<MessagePanelParams> answered = myParams;
    if (UIController* controller = UIController::Instance())
        controller->ClosePanel(Name);
    if (answered && answered->AnswerHandler)
        answered->AnswerHandler(answer);
    if (UIController* controller = UIController::Instance())
        controller->ShowWaitingNotice();
}

}  // namespace Zelvat
