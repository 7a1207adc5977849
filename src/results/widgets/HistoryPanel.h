#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <functional>

#include "model/TournamentResult.h"
#include "ui/widgets/UIDialog.h"

class QLabel;
class QListWidget;

namespace Zelvat {

class StandingsTable;

// The tournaments played on this device, newest first, each with its standings, reached from the list of
// tournaments; each exported as CSV, or all of them in one file.
class HistoryPanel : public UIDialog {
    Q_OBJECT
public:
    static inline const QString Name = QStringLiteral("History");

    // The widgets the layout makes for the panel; the list has the focus when it opens.
    struct Ui {
        QPointer<QListWidget> list;
        QPointer<StandingsTable> standings;
        QPointer<QLabel> summaryText;
        QPointer<QLabel> statusText;
        QPointer<QWidget> exportOneButton;
        QPointer<QWidget> exportAllButton;
    };

    explicit HistoryPanel(QWidget* parent = nullptr);
    // Given by the layout once it has made the widgets.
    void SetUi(Ui ui);

    void Open(std::shared_ptr<PanelParams> parameters) override;

    // The history as read at the opening, newest first.
    const QList<TournamentResult>& Results() const { return _results; }

    // Leaves the panel of that name for the history; leaving the history leads to the list of tournaments.
    static void OpenFrom(const QString& panelName);

    void OnSelectionChanged();
    void OnExportOneClicked();
    void OnExportAllClicked();
    void OnCloseClicked();
    // The exports themselves, to a path; what they say is shown in the status line. False on failure.
    bool ExportSelectedTo(const QString& path);
    bool ExportAllTo(const QString& path);

    // Asks where to write a file; an empty answer cancels. The platform's save dialog unless replaced.
    std::function<QString(const QString& suggested)> askSavePath;

private:
    const TournamentResult* Selected() const;
    bool Report(const std::optional<QString>& failure, const QString& path);

    Ui _ui;
    QList<TournamentResult> _results;
};

}  // namespace Zelvat
