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
    if (_ui.text)
        _ui.text->setText(myParams->Message);
    ShowButtonsFor(myParams->Type);
}

void MessagePanel::ShowButtonsFor(MessageType type) {
    const bool question = type == MessageType::YesNoQuestion;
    const bool saveOrDiscard = type == MessageType::SaveOrDiscardQuestion;
    const std::pair<QPointer<QWidget>, bool> buttons[] = {
        {_ui.okButton, type == MessageType::Message},
        {_ui.yesButton, question},
        {_ui.noButton, question},
        {_ui.saveButton, saveOrDiscard},
        {_ui.discardButton, saveOrDiscard},
        {_ui.goBackButton, saveOrDiscard},
    };
    for (const auto& [button, shown] : buttons) {
        if (button)
            button->setVisible(shown);
    }
    // The keyboard starts on the safe answer to a question: the one that changes nothing.
    defaultSelected = question ? _ui.noButton : saveOrDiscard ? _ui.goBackButton : _ui.okButton;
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
