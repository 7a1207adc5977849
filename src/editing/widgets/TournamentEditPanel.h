#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

#include "editing/widgets/ChipTable.h"
#include "editing/widgets/DataTable.h"
#include "model/RecordLimits.h"
#include "model/TournamentStructure.h"
#include "platform/store/StoreSaveResult.h"
#include "ui/widgets/UIDialog.h"

class QAbstractButton;
class QLabel;
class QLineEdit;

namespace Zelvat {

class BlindGeneratorDialog;
class Tournament;

// The editor of the current tournament: its name, prices, chips, extra cash, paid places and zero-ante
// option on one page, its blind levels on the other, and the payout percentages. Every accepted change
// goes straight into the tournament in memory; only save, continue and restart write the store.
class TournamentEditPanel : public UIDialog {
    Q_OBJECT
public:
    static inline const QString Name = QStringLiteral("TournamentEdit");
    // Far more places than any home tournament pays; a larger count is refused like unreadable text.
    static constexpr qint32 MaxPaidPositions = RecordLimits::MaxPaidPlaces;

    explicit TournamentEditPanel(QWidget* parent = nullptr);

    void Open(std::shared_ptr<PanelParams> parameters) override;

    // One handler for every general setting: it re-reads all of them.
    void OnFieldChanged();
    void OnSwitchButtonClicked();
    void OnSaveTournamentClicked();
    // Ctrl+S: the same save, with what is being typed in a field or a cell counted, as a click on Save
    // counts it; the keyboard stays where it was.
    void OnSaveShortcut();
    void OnStartTournamentClicked();
    void OnRestartTournamentClicked();
    void OnCloseClicked();
    void OnInsertLevelButtonClicked();
    // Appends a level after the last one.
    void OnAddLevelButtonClicked();
    void OnDeleteLevelButtonClicked();
    // Puts back the last level deleted since the tournament was saved; Ctrl+Z too.
    void OnUndoDeleteClicked();
    // The chips: a row edited, added or removed; the buy-in chips follow the stack they make.
    void OnChipsEdited();
    void OnAddChipClicked();
    void OnRemoveChipClicked();
    // Opens the generator of a blind schedule for the tournament's chips; what it writes replaces the
    // levels, for the director to edit.
    void OnGenerateClicked();
    // The chips and the re-buy and add-on periods being edited, stored apart from the tournament on save.
    const TournamentStructure& Structure() const;
    // The generator open over the editor; none when it is closed.
    BlindGeneratorDialog* Generator() const;

    // Bound to both tables: the Escape that threw a cell's typing away does not also close the editor.
    void OnTableEditCancelled();

    // The panel's widgets, made and filled by its layout.
    struct Ui {
        QPointer<QLineEdit> nameField;
        QPointer<QLineEdit> buyInCostField;
        QPointer<QLineEdit> buyInChipsField;
        QPointer<QLineEdit> reBuyCostField;
        QPointer<QLineEdit> reBuyChipsField;
        QPointer<QLineEdit> addOnCostField;
        QPointer<QLineEdit> addOnChipsField;
        QPointer<QLineEdit> cashField;
        QPointer<QLineEdit> paidPositionsField;
        QPointer<QLabel> totalLabel;
        QPointer<QAbstractButton> hide0AnteToggle;
        QPointer<DataTable> payoutTable;
        QPointer<DataTable> blindsTable;
        // The page-switch button, whose caption names the page it leads to.
        QPointer<QAbstractButton> switchButtonText;
        QPointer<QWidget> generalSettings;
        QPointer<QWidget> blindsSettings;
        QPointer<QAbstractButton> continueButton;
        QPointer<QAbstractButton> undoDeleteButton;
        // The short hint next to each general-settings field and under each table that says why typed text
        // was refused; hidden while there is nothing to say.
        QHash<const QLineEdit*, QPointer<QLabel>> fieldHints;
        QPointer<QLabel> payoutHint;
        QPointer<QLabel> blindsHint;
        // Re-buys offered, until the end of the level in the field (0: all evening); the add-on offered,
        // at the break after the level in its field (0: when re-buys end).
        QPointer<QAbstractButton> reBuyToggle;
        QPointer<QLineEdit> rebuyLevelField;
        QPointer<QAbstractButton> addOnToggle;
        QPointer<QLineEdit> addOnLevelField;
        QPointer<ChipTable> chipTable;
        QPointer<QAbstractButton> removeChipButton;
        // The starting stack the chips make, or why they were refused.
        QPointer<QLabel> chipsStackLabel;
        QPointer<QLabel> chipsHint;
    };
    // Takes the widgets the layout made for this panel, once, before the panel is first opened.
    void SetUi(Ui ui);
    const Ui& Widgets() const { return _ui; }

    // True only while Open fills the widgets, whose change events must not write to the tournament.
    bool isOpening = false;

protected:
    void Update(float deltaTime) override;

private:
    class EditingState;

    static std::shared_ptr<Tournament> Current();
    static bool WasPlayed(const Tournament& tournament);
    static bool HasPlayOrCounts(const Tournament& tournament);
    void Restart();
    void UpdateUndoButton();
    EditingState* State() const;
    bool HasUnsavedChanges() const;
    void Leave();
    void FillGeneralSettings(const Tournament& tournament);
    void FillStructure();
    void ReadPeriods();
    // The buy-in chips are the stack the chips make, when there are chips.
    void ApplyChipsToBuyIn(Tournament& tournament);
    void ShowPage(bool blinds);
    void KeepSwitchButtonWidth();
    StoreSaveResult Save();
    // Saves and says how it went; true when the tournament reached the store.
    bool SaveAndTell();
    void OpenClock();
    // Applies the paid-positions field to the payout list.
    void UpdatePaidPositionsText(Tournament& tournament);
    // The hint of that key (none hides it) next to the field, or under a table.
    void ShowHint(const QLineEdit* field, const std::optional<QString>& key);
    static void ShowHint(QLabel* hint, const std::optional<QString>& key, const QString& argument = {});

    void SetUpPayoutTable();
    void UpdatePaidPositionsTable();
    void UpdateTotalPercentage();
    void OnPayoutPercentageChanged(const DataTable::Row& datum, const DataTable::Column& column,
                                   const QString& oldValue, const QString& newValue);
    void SetUpBlindsTable();
    void UpdateBlindsTable();
    void OnLevelChanged(const DataTable::Row& datum, const DataTable::Column& column, const QString& oldValue,
                        const QString& newValue);
    // The level named by the blinds table's last selected row, when it still names one.
    std::optional<qint32> SelectedLevel() const;
    // Puts a new level at the position, timed like its neighbour, and opens its small blind for typing.
    void AddLevelAt(Tournament& tournament, qint32 position);

    Ui _ui;
    QPointer<BlindGeneratorDialog> _generator;
    // Escape that closed a cell's editor is not also the Escape that closes the panel.
    bool _escapeTakenByTable = false;
};

}  // namespace Zelvat
