#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QToolButton;
class QWidget;

namespace Zelvat {

class DirectorChannel;
class DirectorCodeDisplay;
class GameControlPanel;

// The host clock's side of the director's remote: the key (D) and the button that show the director code,
// the question that allows a phone, and the commands of the paired phones carried out by the clock panel's
// own handlers, so that the host, its viewers and every page follow as if its buttons were pressed. Of the
// two orientations' panels, the one on show acts.
class DirectorRemote : public QObject {
    Q_OBJECT
public:
    // Made by the layout of the host's clock panel; the code shows over `codeParent`.
    DirectorRemote(GameControlPanel* panel, QWidget* codeParent);

    // The control bar's button for the code.
    QToolButton* NewButton(QWidget* bar);
    DirectorCodeDisplay* CodeDisplay() const;

    // Carries out a command by its name (DirectorChannel::Commands); false for an unknown one.
    bool Perform(const QString& command);
    // The commands Perform knows.
    static QStringList Commands();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ConnectChannel();
    bool OnShow() const;
    void AskToAllow(quint64 connection, const QString& name);

    QPointer<GameControlPanel> _panel;
    QPointer<DirectorCodeDisplay> _code;
    QPointer<DirectorChannel> _channel;
};

}  // namespace Zelvat
