#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

namespace Zelvat {

// One SQLite connection to the store file, open for the life of the object and removed from Qt's list of
// connections afterwards. Every query made on Database() must end before this object does.
class StoreConnection {
public:
    enum class Mode { ReadWrite, ReadOnly };
    // ReadOnly never writes to the file, not even to play a journal back: for reading what is left of a
    // damaged one.
    explicit StoreConnection(const QString& path, Mode mode = Mode::ReadWrite);
    ~StoreConnection();
    StoreConnection(const StoreConnection&) = delete;
    StoreConnection& operator=(const StoreConnection&) = delete;

    bool IsOpen() const { return _open; }
    // Why the file could not be opened.
    QSqlError OpenError() const { return _openError; }
    QSqlDatabase Database() const;

    // The SQLite primary result code of an error (SQLITE_FULL, SQLITE_READONLY, ...).
    static int PrimaryCode(const QSqlError& error);

private:
    QString _name;
    bool _open = false;
    QSqlError _openError;
};

}  // namespace Zelvat
