#pragma once

#include <QWidget>

class QVBoxLayout;

namespace Zelvat {

// The phones paired as the director's remote, on the host's settings panel: each with its name, the time
// of pairing and Remove, which cuts it off at once. Nothing shows on a viewer, which pairs no one.
class PairedDevicesList : public QWidget {
    Q_OBJECT
public:
    explicit PairedDevicesList(QWidget* parent);

    void Refresh();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QVBoxLayout* _rows;
};

}  // namespace Zelvat
