#pragma once

#include <QString>
#include <memory>

#include "ui/widgets/UIDialog.h"

namespace Zelvat {

// The viewer's waiting screen while it connects to a host: it tells when the host's tournament has
// arrived, so that the clock replaces it. What it shows is set by its layout.
class LoadingPanel : public UIDialog {
    Q_OBJECT
public:
    static inline const QString Name = QStringLiteral("Loading");

    explicit LoadingPanel(QWidget* parent = nullptr) : UIDialog(parent) {}

    void Open(std::shared_ptr<PanelParams> parameters) override;
    void OnClose() override;

signals:
    // The first "tournament_updated" since the panel opened: the host's tournament is there.
    void tournamentArrived();

private:
    void TournamentUpdated();
};

}  // namespace Zelvat
