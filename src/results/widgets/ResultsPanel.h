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
// out (ResultsWatcher).
class ResultsPanel : public UIDialog {
    Q_OBJECT
public:
    static inline const QString Name = QStringLiteral("Results");

    // The widgets the layout makes for the panel; the button that keeps the result has the focus when it
    // opens.
    struct Ui {
        QPointer<QLabel> titleText;
        QPointer<QLabel> summaryText;
        QPointer<QLabel> statusText;
        QPointer<StandingsTable> standings;
        QPointer<QAbstractButton> keepButton;
        QPointer<QAbstractButton> dealButton;
    };

    explicit ResultsPanel(QWidget* parent = nullptr);
    // Given by the layout once it has made the widgets.
    void SetUi(Ui ui);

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

    // Asks where to write a file, starting from a suggested path; an empty answer cancels. The platform's
    // save dialog unless replaced.
    std::function<QString(const QString& suggested)> askSavePath;

protected:
    // Escape closes the results, as their close button does, back to the clock underneath.
    void Update(float deltaTime) override;

private:
    void Refresh();
    void SetStatus(const QString& text);

    Ui _ui;
    TournamentResult _result;
    bool _kept = false;
};

}  // namespace Zelvat
