#pragma once

#include <QLabel>
#include <QStringList>

namespace Zelvat {

// The notices of the tournament's structure on the clock ("Last level for re-buys", "Add-on break",
// "Colour up the green 25 chips"), on one amber strip laid over the clock, in letters sized for the room;
// hidden while there is nothing to tell. The clock panel places it.
class StructureNoticeDisplay : public QLabel {
    Q_OBJECT
public:
    explicit StructureNoticeDisplay(QWidget* parent = nullptr);

    // Shows the texts side by side; none hides the strip.
    void Show(const QStringList& texts);
    // The strip along the top of `area` (in the panel's coordinates), centred and no wider, in letters sized
    // for a panel this large.
    void PlaceIn(const QRect& area, const QSize& panel);
};

}  // namespace Zelvat
