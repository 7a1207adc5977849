#pragma once

#include <QPointer>
#include <QWidget>

class QComboBox;
class QLineEdit;

namespace Zelvat {

// The editor's two fields for the current tournament's money: the unit its prizes are rounded to and the
// currency shown beside amounts. Each change goes to the store's memory at once (TournamentMoney), and
// reaches the disk with the editor's next save; each showing reads the current tournament's afresh.
class MoneySettingsFields : public QWidget {
    Q_OBJECT
public:
    // The fields are named "RoundPrizesTo" and "Currency".
    explicit MoneySettingsFields(QWidget* parent = nullptr);

    void Load();
    void OnChanged();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPointer<QComboBox> unitField;
    QPointer<QLineEdit> currencyField;
    bool _loading = false;
};

}  // namespace Zelvat
