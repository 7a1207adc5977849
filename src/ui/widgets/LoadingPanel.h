#pragma once

#include <QString>
#include <memory>

#include "ui/widgets/UIDialog.h"

namespace Zelvat {

// The viewer's waiting screen while it connects to a host: replaced by the clock as soon as the host's
// tournament has arrived. What it shows is set by its layout.
class LoadingPanel : public UIDialog {
    Q_OBJECT
public:
    static inline const QString Name = QStringLiteral("Loading");

    explicit LoadingPanel(QWidget* parent = nullptr) : UIDialog(parent) {}

    void Open(std::shared_ptr<PanelParams> parameters) override;
    void OnClose() override;

private:
    void TournamentUpdated();
};

}  // namespace Zelvat
