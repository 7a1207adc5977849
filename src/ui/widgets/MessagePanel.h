#pragma once

#include <QPointer>
#include <QString>
#include <memory>

#include "ui/DialogResult.h"
#include "ui/MessagePanelParams.h"
#include "ui/widgets/UIDialog.h"

class QLabel;
class QWidget;

namespace Zelvat {

// The app's one modal dialog: a text with OK, or with Yes and No, over the panel that asked, which stays
// open underneath. The answer reaches the asker once this panel has closed.
class MessagePanel : public UIDialog {
    Q_OBJECT
public:
    static inline const QString Name = QStringLiteral("MessagePanel");

    explicit MessagePanel(QWidget* parent = nullptr) : UIDialog(parent) {}

    // Without message parameters the panel shows what it showed at its previous opening.
    void Open(std::shared_ptr<PanelParams> parameters) override;

    void OnOkClicked() { CloseWithAnswer(DialogResult::OK); }
    void OnYesClicked() { CloseWithAnswer(DialogResult::Yes); }
    void OnNoClicked() { CloseWithAnswer(DialogResult::No); }
    void OnSaveClicked() { CloseWithAnswer(DialogResult::Yes); }
    void OnDiscardClicked() { CloseWithAnswer(DialogResult::No); }
    void OnGoBackClicked() { CloseWithAnswer(DialogResult::Cancel); }

    // The widgets the panel shows and hides; its layout makes them and hands them over once.
    struct Ui {
        QPointer<QLabel> text;
        QPointer<QWidget> okButton;
        QPointer<QWidget> yesButton;
        QPointer<QWidget> noButton;
        QPointer<QWidget> saveButton;
        QPointer<QWidget> discardButton;
        QPointer<QWidget> goBackButton;
    };
    void SetUi(const Ui& ui) {
        _ui = ui;
        defaultSelected = _ui.okButton;
    }

protected:
    bool focusNextPrevChild(bool next) override;

private:
    void CloseWithAnswer(DialogResult answer);
    void ShowButtonsFor(MessageType type);
    static void ShowCaption(QWidget* button, const QString& caption, const QString& usualKey);

    Ui _ui;
    std::shared_ptr<MessagePanelParams> myParams;
};

}  // namespace Zelvat
