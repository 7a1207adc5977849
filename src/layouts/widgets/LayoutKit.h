#pragma once

#include "layouts/Orientation.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QString;
class QVBoxLayout;
class QWidget;

namespace Zelvat {

class TextLocalize;

// The small pieces every panel layout is made of, so that all panels look and behave alike.
class LayoutKit {
public:
    // A push button of the Theme role, captioned by the localized text of the key and named by it.
    static QPushButton* NewButton(const QString& key, const char* role, QWidget* parent);
    // A button sharing a row with its neighbours: it grows with the row but never gets narrower than
    // minimumWidth. Named "<key>Button".
    static QPushButton* NewRowButton(const QString& key, const char* role, int minimumWidth, QWidget* parent);
    // A label of the Theme role showing the localized text of the key, named by the key.
    static TextLocalize* NewLabel(const QString& key, const char* role, QWidget* parent);
    // The same, centred and wrapped, for text that may run longer than its line.
    static TextLocalize* NewWrappedLabel(const QString& key, const char* role, QWidget* parent);
    // A rounded area of the "card" role, named "Card".
    static QWidget* NewCard(QWidget* parent);
    // A card alone in the middle of a full-screen panel, as tall as its content; in landscape of a fixed
    // width, in portrait as wide as the panel. The space below it is stretchBelow times the space above.
    static QWidget* NewCentredCard(QWidget* panel, Orientation orientation, int landscapeWidth,
                                   int stretchBelow = 1);
    // A frameless area scrolling its content up and down only; the content takes the area's width.
    static QScrollArea* NewVerticalScrollArea(QWidget* parent);
    // A column filling the owner inside the theme's margin.
    static QVBoxLayout* NewColumn(QWidget* owner, int spacing);
    // The widget that holds a list's rows, made the content of the scroll area: the rows one below the
    // other from the top, each at its own height.
    static QWidget* NewRowContainer(QScrollArea* scroll);
    // A landscape panel: the content takes the room a column of fixed width on its right leaves. Returns
    // the column, for the panel's actions.
    static QVBoxLayout* NewSideColumn(QWidget* panel, QWidget* content);
    // The app's version in a centred caption.
    static QLabel* NewVersionLabel(QWidget* parent);
};

}  // namespace Zelvat
