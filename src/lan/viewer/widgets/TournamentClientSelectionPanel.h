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

    // The widgets the layout makes for the panel: the container of the rows, the row factory (a new row
    // in the given parent, its toggle not yet in a group), the group that keeps at most one row selected,
    // the two areas shown while tournaments are listed and while none is, and the panel's buttons in the
    // order Tab visits them after the rows (the first has the focus when the panel opens).
    struct Ui {
        QPointer<QWidget> listParent;
        std::function<HostedTournamentElement*(QWidget* parent)> listEntry;
        QPointer<QButtonGroup> toggleGroup;
        QPointer<QWidget> tournamentsAvailableParent;
        QPointer<QWidget> tournamentsUnavailableParent;
        QList<QPointer<QWidget>> actionButtons;
    };

    explicit TournamentClientSelectionPanel(QWidget* parent = nullptr);
    // Given by the layout once it has made the widgets.
    void SetUi(Ui ui);

    void Open(std::shared_ptr<PanelParams> parameters) override;
    void OnClose() override;

    void OnLoadSelectedClicked();
    void OnSettingsClicked();
    void OnMoreInfoClicked();
    void OnExitClicked();

    void SetTournamentsAvailable(bool available);

private:
    // The product's information page: ZELVAT_INFO_URL, or the project's own page.
    static QUrl InformationPage();
    void TournamentAvailable();
    // The rows follow the client's list in place: a row leaves when its entry does, a new entry adds a
    // row at the end, and the rest stay as they are (with their selection), so that a busy network
    // costs no more than the rows that change.
    void InitListView();
    void RemoveRows();
    QList<HostedTournamentElement*> Rows() const;
    void RemoveRow(HostedTournamentElement* row);
    void AddRow(qint32 index);
    void OrderTabs();

    Ui _ui;
};

}  // namespace Zelvat
