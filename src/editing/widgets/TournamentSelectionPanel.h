#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

#include "model/StoreLoadOutcome.h"
#include "ui/widgets/UIDialog.h"

class QAbstractButton;
class QButtonGroup;

namespace Zelvat {

class LocalTournamentManager;
class TournamentSelectionElement;

// The first screen of the app that keeps tournaments: the device's tournaments, to create, open in the
// editor, copy or delete (after a question); the appearance settings; the only way to quit the app.
// Every opening reloads the list from the store; the opening at start-up makes only the rows of the first
// picture before it, and the others (and the reading of the stored details) once it is on the screen.
class TournamentSelectionPanel : public UIDialog {
    Q_OBJECT
public:
    static inline const QString Name = QStringLiteral("TournamentSelection");

    // The widgets the layout makes for the panel: the container of the rows, the row factory (a new row
    // in the given parent, its toggle not yet in a group), the group that keeps at most one row selected,
    // the notice shown instead of the rows when there are none, the panel's buttons in the order Tab
    // visits them after the rows (the first has the focus when the panel opens), and the buttons that act
    // on the selected row, usable only while a row is selected.
    struct Ui {
        QPointer<QWidget> listParent;
        std::function<TournamentSelectionElement*(QWidget* parent)> listEntry;
        QPointer<QButtonGroup> toggleGroup;
        QPointer<QWidget> emptyListNotice;
        QList<QPointer<QWidget>> actionButtons;
        QPointer<QAbstractButton> loadButton;
        QPointer<QAbstractButton> copyButton;
        QPointer<QAbstractButton> deleteButton;
    };

    explicit TournamentSelectionPanel(QWidget* parent = nullptr);
    // Given by the layout once it has made the widgets.
    void SetUi(Ui ui);
    // How long a name may be in the delete question before it is shortened with an ellipsis.
    static constexpr qsizetype MaxNameInQuestion = 60;

    void Open(std::shared_ptr<PanelParams> parameters) override;

    void OnCreateNewTournamentClicked();
    void OnLoadSelectedClicked();
    void OnCopySelectedClicked();
    void OnDeleteSelectedClicked();
    void OnSettingsClicked();
    void OnExitClicked();

private:
    static QString KeptAsideText(const StoreLoadOutcome& loaded);
    static QString CopyName(const QString& original);
    // A row of the list as shown, and the name it shows.
    struct Row {
        QPointer<TournamentSelectionElement> widget;
        QString name;
    };
    void FinishOpening();
    static void TellKeptAside(const StoreLoadOutcome& loaded);
    void InitListView(std::optional<int> heightShown = std::nullopt);
    int RoomFor(qsizetype rows) const;
    bool KeepRowsOf(const QList<std::pair<QString, QString>>& shown);
    void RemoveRows();
    void RemoveRow(TournamentSelectionElement* row);
    void ClearSelection();
    void AddRow(const QString& tournamentId, const QString& tournamentName);
    void OrderTabsFrom(qsizetype firstNewRow);
    void EnableSelectionActions();
    std::optional<QString> SelectedTournamentId() const;
    QString SelectedName() const;
    void DeleteSelected();
    // Copying and deleting both change the list at the selected tournament, store it and show it again.
    void ChangeSelectedAndStore(const std::function<void(LocalTournamentManager&, const QString&)>& change);

    Ui _ui;
    LocalTournamentManager* _tournamentManager = nullptr;
    QList<Row> _rows;
};

}  // namespace Zelvat
