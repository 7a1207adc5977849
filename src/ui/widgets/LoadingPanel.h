#pragma once

#include <QPointer>
#include <QString>
#include <memory>

#include "ui/widgets/UIDialog.h"

class QAbstractButton;

namespace Zelvat {

// The viewer's waiting screen while it connects to a host: it tells when the host's tournament has
// arrived, so that the clock replaces it. The user may give up waiting (its Cancel button, or Escape),
// and it gives up by itself when no tournament has come in the loading time (ZELVAT_LOADING_TIMEOUT,
// 10 s): a host that accepts and sends nothing must not hold the viewer. What it shows is set by its
// layout.
class LoadingPanel : public UIDialog {
    Q_OBJECT
public:
    static inline const QString Name = QStringLiteral("Loading");
    static constexpr double DefaultTimeoutSeconds = 10.0;

    // Its one widget the user acts on, which the layout makes; the keyboard starts on it.
    struct Ui {
        QPointer<QAbstractButton> cancelButton;
    };

    explicit LoadingPanel(QWidget* parent = nullptr) : UIDialog(parent) {}
    void SetUi(Ui ui);

    void Open(std::shared_ptr<PanelParams> parameters) override;
    void OnClose() override;

    void OnCancelClicked();
    double SecondsUntilNextFrameNeeded() const override;

signals:
    // The first "tournament_updated" since the panel opened: the host's tournament is there.
    void tournamentArrived();
    // The user does not want to wait any more.
    void cancelled();
    // No tournament came in the loading time.
    void gaveUp();

protected:
    void Update(float deltaTime) override;

private:
    Ui _ui;
    static double TimeoutSeconds();
    void TournamentUpdated();

    double _waited = 0.0;
    double _timeout = DefaultTimeoutSeconds;
    bool _waiting = false;
};

}  // namespace Zelvat
