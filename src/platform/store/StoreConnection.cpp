#include "platform/store/StoreConnection.h"

#include <QSqlQuery>
#include <atomic>

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
QString NewConnectionName() {
    static std::atomic<int> counter = 0;
    return u"zelvat_store_"_s + QString::number(++counter);
}
}  // namespace

StoreConnection::StoreConnection(const QString& path, Mode mode) : _name(NewConnectionName()) {
    QSqlDatabase database = QSqlDatabase::addDatabase(u"QSQLITE"_s, _name);
    database.setDatabaseName(path);
    // Locks die with the process that held them; another program reading or writing at the same moment is
    // waited for briefly, never for long.
    database.setConnectOptions(mode == Mode::ReadOnly ? u"QSQLITE_BUSY_TIMEOUT=1000;QSQLITE_OPEN_READONLY"_s
                                                      : u"QSQLITE_BUSY_TIMEOUT=1000"_s);
    _open = database.open();
    if (!_open) {
        _openError = database.lastError();
        return;
    }
    if (mode == Mode::ReadOnly)
        return;
    // A commit has reached the disk when it returns: the rollback journal, synced in full.
    QSqlQuery pragmas(database);
    for (const QString& pragma :
         {u"PRAGMA journal_mode=DELETE"_s, u"PRAGMA synchronous=FULL"_s, u"PRAGMA cell_size_check=ON"_s}) {
        if (!pragmas.exec(pragma)) {
            _open = false;
            _openError = pragmas.lastError();
            return;
        }
    }
}

StoreConnection::~StoreConnection() {
    {
        QSqlDatabase database = QSqlDatabase::database(_name, false);
        database.close();
    }
    QSqlDatabase::removeDatabase(_name);
}

QSqlDatabase StoreConnection::Database() const {
    return QSqlDatabase::database(_name, false);
}

int StoreConnection::PrimaryCode(const QSqlError& error) {
    bool number = false;
    const int code = error.nativeErrorCode().toInt(&number);
    return number ? code & 0xff : -1;
}

}  // namespace Zelvat
