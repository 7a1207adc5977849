#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>

#include "core/SingletonComponent.h"
#include "platform/runtime/Tasks.h"
#include "ui/PanelParams.h"

class QWidget;

namespace Zelvat {

class UIDialog;
class BackgroundImage;
class PassingNotice;
class SoundPlayer;
enum class DialogResult : qint32;
enum class MessageType : qint32;

// The one place where full-screen panels are shown and hidden, by name, from the set of the orientation
// in use. Lives on the root object of the layout (its QObject parent), below which lie the landscape and
// the portrait panel parents and the "Background" picture. Also shows messages and questions through
// "MessagePanel", plays interface sounds and, on phones and tablets, follows the screen's orientation.
class UIController : public QObject, public SingletonComponent<UIController> {
    Q_OBJECT
public:
    using AnswerHandler = std::function<void(DialogResult)>;

    UIController() : SingletonComponent(this) {}

    // The panel of that name in the current orientation's set, opened; none when the set has no such panel.
    UIDialog* OpenPanel(const QString& panelName, std::shared_ptr<PanelParams> parameters = nullptr);
    // Closes the panel of that name in both sets, wherever it is open.
    void ClosePanel(const QString& panelName);
    void ClosePanel(UIDialog* panel);
    // Opens the panel of that name in place of the panel `from`, which it can go back to. Without such a
    // panel in the set, `from` stays open rather than leave an empty screen.
    void OpenInPlaceOf(const QString& panelName, const QString& from);
    // Whether the panel of that name in the current orientation's set is open.
    bool IsOpen(const QString& panelName) const;

    // The text must already be localized. The handler (may be empty) runs after the message panel closed.
    void DisplayMessage(const QString& text, AnswerHandler answerHandler = {});
    void AskQuestion(const QString& text, AnswerHandler answerHandler = {});
    // The same with answers in the question's own words (already localized) in place of Yes and No.
    void AskQuestion(const QString& text, const QString& yesCaption, const QString& noCaption,
                     AnswerHandler answerHandler);
    // Unsaved work is about to be left: the answer is Yes (save), No (discard) or Cancel (go back).
    void AskToSave(const QString& text, AnswerHandler answerHandler);
    // A message nobody answers, shown now or, while another message is showing, once that one has been
    // answered: a notice is never lost to the rule that one message shows at a time.
    void DisplayNotice(const QString& text);
    // Shows the notice that waits, if any and if no message is showing; the message panel calls it once an
    // answer has been handled.
    void ShowWaitingNotice();
    // A notice that no longer holds (a failed save that a later one made good) is not shown after all.
    void WithdrawNotice(const QString& text);
    // A short notice that goes by itself, over whatever panel is shown, taking neither the keyboard nor
    // the clicks (PassingNotice). A message waiting for its answer matters more: none shows over one, and
    // one that opens puts the notice away.
    void DisplayPassingNotice(const QString& text);

    // Plays the clip once, over whatever is already playing; for widget events to call.
    void PlayEffect(const QUrl& clip);

    // The panel opened earliest among those still open; none when no panel is open.
    UIDialog* TopMostPanel() const;
    bool IsLandscape() const { return _landscapeMode; }
    const QList<UIDialog*>& ActivePanels() const { return activePanels; }
    // The names the current orientation's set holds, built or not.
    QStringList PanelNames() const;

    // Colour and picture of the background, from the current settings.
    void SetupBackground();

    // The parents of the two sets; given by the layout before the runtime wakes the scene.
    void SetPanelsParents(QWidget* landscape, QWidget* portrait);
    // A panel of the set below `panelsParent`, built the first time it is opened: start-up builds only
    // the panel it shows, and the other orientation's set waits for the device to turn (a desktop never
    // does). Panels that already lie below a parent when the manager wakes are registered as they are.
    void AddPanelBuilder(QWidget* panelsParent, const QString& name, std::function<UIDialog*()> build);

protected:
    void Init() override;
    void Update(float deltaTime) override;

private:
    QMap<QString, UIDialog*>& CurrentSet();
    const QMap<QString, UIDialog*>& CurrentSet() const;
    QWidget* CurrentSetParent() const;
    UIDialog* PanelOfSet(QMap<QString, UIDialog*>& panels, QWidget* panelsParent, const QString& name);
    void KeepStackingOrder(const QMap<QString, UIDialog*>& panels) const;
    void RegisterPanels(QWidget* panelsParent, QMap<QString, UIDialog*>& panels);
    void ShowCurrentSetParent();
    void OpenMessagePanel(const QString& text, MessageType type, AnswerHandler answerHandler);
    bool IsMessageOpen() const;
    void TakeFocusForMessage();
    void GiveFocusBackAfterMessage();
    void UpdateBackgroundColor();
    void LoadBackground();
    Task CheckOrientation();
    void SwitchOrientationIfTurned();

    QPointer<QWidget> landscapePanelsParent;
    QPointer<QWidget> portraitPanelsParent;
    QMap<QString, UIDialog*> landscapePanels;
    QMap<QString, UIDialog*> portraitPanels;
    struct UnbuiltPanel {
        QPointer<QWidget> panelsParent;
        QString name;
        std::function<UIDialog*()> build;
    };
    QList<UnbuiltPanel> _unbuiltPanels;
    // The names of the built-on-demand panels in the order they were added, bottom first.
    QStringList _stackingOrder;
    QList<UIDialog*> activePanels;
    SoundPlayer* audioSource = nullptr;
    QPointer<BackgroundImage> _background;
    // Made on the first notice, over the window that holds both sets.
    QPointer<PassingNotice> _passingNotice;
    bool _landscapeMode = true;
    const WaitSeconds rotationCheckInterval{0.5F};
    QStringList _waitingNotices;
    // Where the keyboard was when a message opened, to return there when it closes.
    QPointer<QWidget> _focusUnderMessage;
};

}  // namespace Zelvat
