#pragma once

#include <QPointer>
#include <QString>
#include <memory>

#include "players/widgets/PanelOverTheClock.h"

class QAbstractButton;
class QLabel;
class QLineEdit;

namespace Zelvat {

// On a viewer, over the host's clock: a player types their name and sees their table and seat; below,
// the moves the floor is to make and the latest ones made. Follows every seat list the host sends.
class FindSeatPanel : public PanelOverTheClock {
    Q_OBJECT
public:
    static inline const QString Name = QStringLiteral("FindSeat");
    // At most this many players found are shown.
    static constexpr qsizetype MaxShown = 6;

    struct Ui {
        QPointer<QLineEdit> nameField;
        QPointer<QLabel> foundText;
        QPointer<QLabel> movesText;
        QPointer<QAbstractButton> backButton;
    };

    explicit FindSeatPanel(QWidget* parent = nullptr) : PanelOverTheClock(Name, parent) {}
    void SetUi(Ui ui);
    const Ui& Widgets() const { return _ui; }

    void Open(std::shared_ptr<PanelParams> parameters) override;
    void OnClose() override;

    void OnNameEdited();

private:
    void OnSeatsReceived();

    Ui _ui;
};

}  // namespace Zelvat
