#pragma once

#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "lan/transport/SharingProblem.h"

namespace Zelvat {

class JoinCodeDisplay;
class NetworkManager;

// Where the join code stands on the host's clock: when the clock cannot be shared (the port is taken,
// say) or the host is on no network, a notice of it and why in place of a code that would lead nowhere;
// when it is shared only in part (the advertisement does not go out), the notice beside the code. Hidden
// while the clock is shared. It follows the process's tournament server, looked up each time the clock is
// shown, and, while the host is on no network, looks for one every few seconds.
class SharingStatusDisplay : public QWidget {
    Q_OBJECT
public:
    SharingStatusDisplay(JoinCodeDisplay* joinCode, QWidget* parent);

    // Shows the problem, or hides the notice for None; the join code goes while nobody can join.
    void Show(SharingProblem problem);
    SharingProblem Problem() const { return _problem; }
    // The notice's two lines as shown: what and why.
    QString Title() const { return _title->text(); }
    QString Reason() const { return _reason->text(); }

    // The clock's key and button for the join code: they hide and show the code while it leads somewhere,
    // and this notice while it does not.
    void ToggleShown();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    // The clock's showing (the parent's): the server is made after the panels.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Follow(NetworkManager* server);
    // Shows what the problem and the join code's address say together.
    void Update();
    // Shared as far as the server goes, but the host has no address to give.
    bool Offline() const;
    void FitText();
    // The height of the two lines at the title's size in `pixels`, wrapped at `width`.
    int TextHeight(int pixels, int width) const;
    void SetTextPixels(int pixels);
    static QString TitleOf(SharingProblem problem);
    static QString ReasonOf(SharingProblem problem);

    QPointer<JoinCodeDisplay> _joinCode;
    QPointer<NetworkManager> _server;
    QLabel* _title = nullptr;
    QLabel* _reason = nullptr;
    SharingProblem _problem = SharingProblem::None;
    // The code was hidden for a problem, not by the user: it comes back when the problem goes.
    bool _hidJoinCode = false;
    // The user hid the notice; a new problem shows it again.
    bool _dismissed = false;
    QTimer _networkCheck;
    int _textPixels = 0;
};

}  // namespace Zelvat
