#pragma once

#include <QScrollArea>

namespace Zelvat {

// A vertical scroll area of equal rows that shows whole rows only: the room a last, half-shown row would
// take stays empty, so that no figure is cut across the room, and a step of the scroll is a row. The rows
// are the widgets of its content's layout.
class WholeRowsScrollArea : public QScrollArea {
    Q_OBJECT
public:
    explicit WholeRowsScrollArea(QWidget* parent = nullptr);

    // The height left empty under the last whole row.
    int HiddenHeight() const { return _hidden; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    // The content's rows come and go, and the content itself is set anew.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FitWholeRows();

    int _hidden = 0;
};

}  // namespace Zelvat
