#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>

#include "ui/widgets/UIDialog.h"

class QButtonGroup;

namespace Zelvat {

class HostedTournamentElement;

// The first screen of a viewer: the tournaments that hosts advertise on the network, to connect to one;
// the appearance settings, the product's information page, and the only way to quit the app. It follows
// the client's list while it is open and rebuilds it at every opening.
class TournamentClientSelectionPanel : public UIDialog {
    Q_OBJECT
public:
    static inline const QString Name = QStringLiteral("TournamentSelection");

    explicit TournamentClientSelectionPanel(QWidget* parent = nullptr);

    void Open(std::shared_ptr<PanelParams> parameters) override;
    void OnClose() override;

    void OnLoadSelectedClicked();
    void OnSettingsClicked();
    void OnMoreInfoClicked();
    void OnExitClicked();

    // The product's information page: ZELVAT_INFO_URL, or the project's own page.
    static QUrl InformationPage();

    // Set in the layout: the container of the rows, the row factory (a new row in the given parent, its
    // toggle not yet in a group), the group that keeps at most one row selected, and the two areas shown
    // while tournaments are listed and while none is.
    QPointer<QWidget> listParent;
    std::function<HostedTournamentElement*(QWidget* parent)> listEntry;
    QPointer<QButtonGroup> toggleGroup;
    QPointer<QWidget> tournamentsAvailableParent;
    QPointer<QWidget> tournamentsUnavailableParent;
    // The panel's buttons in the order Tab visits them, after the rows.
    QList<QPointer<QWidget>> actionButtons;

    void SetTournamentsAvailable(bool available);

private:
    void TournamentAvailable();
    void InitListView();
    void RemoveRows();
    void AddRow(qint32 index);
    void OrderTabs();
};

}  // namespace Zelvat
