#pragma once

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "players/TournamentPlayers.h"
#include "players/widgets/PanelOverTheClock.h"

class QAbstractButton;
class QCompleter;
class QLabel;
class QLineEdit;
class QSpinBox;
class QStringListModel;
class QTabWidget;
class QTableWidget;

namespace Zelvat {

struct StoreSaveResult;

// The named players of the running tournament, opened over the clock, which runs on underneath: names
// typed or picked from the book, the seat draw, "Out", re-buys and add-ons for a player, the seat list
// (sortable) and one card per table, and the moves to make, each confirmed when it is made. Every change
// is stored at once and moves the tournament's counts with it, so the clock's counters still serve for a
// quick entry without a name.
class PlayersPanel : public PanelOverTheClock {
    Q_OBJECT
public:
    static inline const QString Name = QStringLiteral("Players");

    // The columns of the seat list.
    enum Column { NameColumn, TableColumn, SeatColumn, ReBuysColumn, AddOnsColumn, PlaceColumn, ColumnCount };

    struct Ui {
        QPointer<QLineEdit> nameField;
        QPointer<QAbstractButton> addButton;
        QPointer<QSpinBox> tablesField;
        QPointer<QSpinBox> seatsField;
        QPointer<QSpinBox> differenceField;
        QPointer<QAbstractButton> drawButton;
        QPointer<QTableWidget> seatList;
        QPointer<QAbstractButton> outButton;
        QPointer<QAbstractButton> reBuyButton;
        QPointer<QAbstractButton> addOnButton;
        QPointer<QAbstractButton> removeButton;
        QPointer<QAbstractButton> undoButton;
        // The moves to make, and the button that confirms the first one.
        QPointer<QLabel> movesText;
        QPointer<QAbstractButton> moveDoneButton;
        // Players in and entries, or the winner; and what a refused action was refused for.
        QPointer<QLabel> summaryText;
        QPointer<QLabel> problemText;
        // The tables' cards are made in this container's layout, one by tableCard each.
        QPointer<QWidget> tableCards;
        std::function<QLabel*(QWidget* parent)> tableCard;
        QPointer<QAbstractButton> backButton;
        // On a narrow screen the list and the tables are two pages (list first); none on a wide one.
        QPointer<QTabWidget> pages;
    };

    explicit PlayersPanel(QWidget* parent = nullptr);
    void SetUi(Ui ui);
    const Ui& Widgets() const { return _ui; }

    void Open(std::shared_ptr<PanelParams> parameters) override;

    void OnNameEdited(const QString& text);
    void OnAddClicked();
    // A redraw asks first.
    void OnDrawClicked();
    void OnOutClicked();
    void OnReBuyClicked();
    void OnAddOnClicked();
    void OnRemoveClicked();
    void OnUndoClicked();
    void OnMoveDoneClicked();
    void OnSettingsChanged();
    const TournamentPlayers& Players() const { return _players; }
    // Selects the player's row in the seat list.
    void SelectPlayer(qint32 id);

    // The text of a move, as the floor reads it.
    static QString MoveText(const QString& name, const SeatMove& move);

private:
    std::optional<qint32> SelectedPlayer() const;
    // The level and game time of the clock underneath, for bust-outs and moves.
    std::pair<qint32, double> ClockNow() const;
    void Draw();
    // Stores the players with the tournament, publishes the change and shows it.
    void Changed();
    void Refused(TournamentPlayers::Problem problem);
    void TellSaveProblem(const StoreSaveResult& saved);
    // The texts of the language of the moment.
    void ShowCaptions();
    void Show();
    void ShowSeatList();
    void ShowTableCards();
    void ShowMoves();
    void ShowSettings();

    Ui _ui;
    TournamentPlayers _players;
    QString _tournamentId;
    QCompleter* _completer = nullptr;
    QStringListModel* _bookNames = nullptr;
    bool _filling = false;
    bool _toldSaveProblem = false;
};

}  // namespace Zelvat
