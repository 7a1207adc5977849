#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include "core/Color.h"
#include "platform/runtime/Component.h"

class QAbstractButton;
class QLabel;

namespace Zelvat {

class BackgroundImage;

// One row of a tournament list: the tournament's name over a background that shows whether the row's
// toggle is on. The toggle is a direct child of the row; the layout makes the label and the background.
class TournamentSelectionElement : public QWidget, public Component {
    Q_OBJECT
public:
    // The background of the selected row.
    static constexpr Color ToggleColor{0.7F, 0.7F, 0.7F, 0.5F};

    // The widgets the layout makes for the row.
    struct Ui {
        QPointer<QLabel> displayText;
        QPointer<BackgroundImage> background;
    };

    explicit TournamentSelectionElement(QWidget* parent = nullptr);
    // Given by the layout once it has made the widgets, before the row wakes.
    void SetUi(Ui ui);

    void SetTournament(const QString& tournamentId, const QString& tournamentName);
    // The name as the lists show it: a tournament nobody named yet still gets a name that reads as one.
    static QString ShownName(const QString& tournamentName);
    const QString& TournamentId() const { return _tournamentId; }
    QAbstractButton* Toggle() const;

    // Bound to the toggle's change.
    void OnToggleChanged();

protected:
    void Awake() override;

private:
    Ui _ui;
    // The row's background colour when it came to life.
    Color defaultBackgroundColor;
    QPointer<QAbstractButton> _toggle;
    QString _tournamentId;
};

}  // namespace Zelvat
