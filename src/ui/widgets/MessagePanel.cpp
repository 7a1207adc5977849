#include "ui/widgets/MessagePanel.h"

#include <QAbstractButton>
#include <QLabel>
#include <utility>

#include "localization/TextLocalization.h"
#include "ui/widgets/FocusCycle.h"
#include "ui/widgets/UIController.h"

using namespace Qt::StringLiterals;

namespace Zelvat {

void MessagePanel::Open(std::shared_ptr<PanelParams> parameters) {
    UIDialog::Open(parameters);
    myParams = std::dynamic_pointer_cast<MessagePanelParams>(parameters);
    if (!myParams)
        return;
    if (_ui.text)
        _ui.text->setText(myParams->Message);
    ShowButtonsFor(myParams->Type);
    ShowCaption(_ui.yesButton, myParams->YesCaption, u"Yes"_s);
    ShowCaption(_ui.noButton, myParams->NoCaption, u"No"_s);
}

// A question's own words for an answer, or the usual one; set at every opening, so that the next question
// does not keep the words of the one before.
void MessagePanel::ShowCaption(QWidget* button, const QString& caption, const QString& usualKey) {
    if (auto* answer = qobject_cast<QAbstractButton*>(button))
        answer->setText(caption.isEmpty() ? TextLocalization::Get(usualKey) : caption);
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
