#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <optional>

#include "ui/widgets/UIDialog.h"

class QAbstractButton;
class QGridLayout;
class QLabel;
class QLineEdit;

namespace Zelvat {

// The deal at the end: for each player left, the chips typed in, and beside them the share of the prizes
// still to be won by the chance of each place (ICM) and by chip count. The director accepts one, which
// becomes the first places of the results, and goes back to them. The rows of player N are named
// "DealChipsN", "DealIcmN" and "DealChipCountN".
class DealPanel : public UIDialog {
    Q_OBJECT
public:
    static inline const QString Name = QStringLiteral("Deal");

    // The widgets the layout makes for the panel: the grid the rows go in (under its captions' row), the
    // prizes left, a hint, the two ways to accept.
    struct Ui {
        QPointer<QGridLayout> rowsGrid;
        QPointer<QLabel> prizesText;
        QPointer<QLabel> hintText;
        QPointer<QAbstractButton> acceptIcmButton;
        QPointer<QAbstractButton> acceptChipCountButton;
    };

    explicit DealPanel(QWidget* parent = nullptr);
    // Given by the layout once it has made the widgets.
    void SetUi(Ui ui);

    void Open(std::shared_ptr<PanelParams> parameters) override;

    void OnChipsChanged();
    void OnAcceptIcmClicked();
    void OnAcceptChipCountClicked();
    void OnCloseClicked();

protected:
    // Escape leaves the deal, as its close button does, back to the results.
    void Update(float deltaTime) override;

private:
    // One row a player left.
    struct Row {
        QLineEdit* chips = nullptr;
        QLabel* icm = nullptr;
        QLabel* chipCount = nullptr;
    };

    void BuildRows(qint32 players);
    std::optional<QList<qint64>> Stacks() const;
    void Accept(const std::optional<QList<qint64>>& shares);
    void Leave();

    Ui _ui;
    QList<Row> _rows;
    QList<qint64> _prizesLeft;
    QString _currency;
    std::optional<QList<qint64>> _icm;
    std::optional<QList<qint64>> _chipCount;
};

}  // namespace Zelvat
