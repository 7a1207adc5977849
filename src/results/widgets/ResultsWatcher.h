#pragma once

#include <QHash>
#include <QObject>
#include <QString>

namespace Zelvat {

// Opens the results over the clock when the last player is out: once each time a tournament's players
// come down to one of several entries while the clock is open. Made by the host's layout.
class ResultsWatcher : public QObject {
    Q_OBJECT
public:
    // `clockPanel`: the name of the panel the results open over.
    ResultsWatcher(const QString& clockPanel, QObject* parent);
    ~ResultsWatcher() override;

    void OnTournamentUpdated();

private:
    QString _clockPanel;
    // Whether each tournament was over at its last change.
    QHash<QString, bool> _wasOver;
};

}  // namespace Zelvat
