#pragma once

#include <QWidget>

namespace Zelvat {

class TextLocalize;
class TournamentClient;

// Over the viewer's clock while the host is lost and the client reconnects: the last state stays in view
// underneath, and the notice says why it does not move.
class ConnectionLostBanner : public QWidget {
    Q_OBJECT
public:
    // Laid over `clock`, following the client's reconnection.
    static ConnectionLostBanner* Over(QWidget* clock, TournamentClient* client);

    ConnectionLostBanner(QWidget* clock, TournamentClient* client);

    QString Text() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Show(bool reconnecting);
    void Place();

    TextLocalize* _text = nullptr;
};

}  // namespace Zelvat
