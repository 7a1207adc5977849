#pragma once

#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

#include "model/TournamentResult.h"
#include "ui/widgets/UIDialog.h"

class QAbstractButton;
class QLabel;

namespace Zelvat {

class StandingsTable;

// The standings of the tournament on the clock, over the clock: its paid places (or the deal accepted for
// the players left) with their prizes. The director ends the tournament here, which keeps the night in
// the history, makes a deal, or exports the standings as CSV. It opens by itself when the last player is
// out (ResultsWatcher). Its widgets are set by the layout.
class ResultsPanel : public UIDialog {
    Q_OBJECT
public:
    static inline const QString Name = QStringLiteral("Results");

    explicit ResultsPanel(QWidget* parent = nullptr);

    void Open(std::shared_ptr<PanelParams> parameters) override;
    // Opens the results over the panel on show, which stays open under them.
    static void OpenOver();

    // The standings shown, as they stood when the panel opened or was last refreshed.
    const TournamentResult& Shown() const { return _result; }
    bool IsKept() const { return _kept; }

    void OnKeepClicked();
    void OnDealClicked();
    void OnExportClicked();
    void OnCloseClicked();
    // The export itself, to a path; what it says is shown in the status line. False on failure.
    bool ExportTo(const QString& path);

    // Set by the layout.
    QPointer<QLabel> titleText;
    QPointer<QLabel> summaryText;
    QPointer<QLabel> statusText;
    QPointer<StandingsTable> standings;
    QPointer<QAbstractButton> keepButton;
    QPointer<QAbstractButton> dealButton;
    // Asks where to write a file, starting from a suggested path; an empty answer cancels. The platform's
    // save dialog unless replaced.
    std::function<QString(const QString& suggested)> askSavePath;

private:
    void Refresh();
    void SetStatus(const QString& text);

    TournamentResult _result;
    bool _kept = false;
};

}  // namespace Zelvat
