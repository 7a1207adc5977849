#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <type_traits>
#include <utility>

#include "layouts/Orientation.h"

class QWidget;

namespace Zelvat {

class UIDialog;

// The panels of one orientation's set, each given by its layout builder
// `<PanelClass>Layout::Build(QWidget* parent, Orientation orientation)` and named by its class's Name.
// The panel manager builds each one the first time it is opened, so start-up builds only what it shows.
// A layout header includes its panel's header, so that the list names a panel by its layout alone.
class PanelSet {
public:
    using Builder = std::function<UIDialog*(QWidget* parent)>;

    explicit PanelSet(Orientation orientation) : _orientation(orientation) {}

    // One line per panel: `panels.Add<TournamentEditPanelLayout>();`. The order of the lines is the
    // stacking order. Arguments after the orientation that a builder takes follow the layout's name.
    template <class Layout, class... Options>
    void Add(Options... options) {
        using Panel =
            std::remove_pointer_t<decltype(Layout::Build(nullptr, Orientation::Landscape, options...))>;
        const Orientation orientation = _orientation;
        _builders.append({Panel::Name, [orientation, options...](QWidget* parent) -> UIDialog* {
                              return Layout::Build(parent, orientation, options...);
                          }});
    }

    const QList<std::pair<QString, Builder>>& Builders() const { return _builders; }

private:
    Orientation _orientation;
    QList<std::pair<QString, Builder>> _builders;
};

}  // namespace Zelvat
