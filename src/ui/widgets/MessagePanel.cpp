#include "ui/widgets/MessagePanel.h"

#include <QLabel>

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
    if (okButton)
        okButton->setVisible(!question);
    if (yesButton)
        yesButton->setVisible(question);
    if (noButton)
        noButton->setVisible(question);
    // The keyboard starts on the safe answer to a question.
    defaultSelected = question ? noButton : okButton;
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
}

}  // namespace Zelvat
