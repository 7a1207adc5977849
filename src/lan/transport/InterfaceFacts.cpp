#include "lan/transport/InterfaceFacts.h"

#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace Zelvat {

namespace {

// The system's own names only: nothing that could lead the path elsewhere.
bool IsPlainInterfaceName(const QString& name) {
    return !name.isEmpty() && !name.contains(u'/') && name != u"."_s && name != u".."_s;
}

bool IsVirtual(const QString& name) {
    return IsPlainInterfaceName(name) && QFileInfo::exists(u"/sys/devices/virtual/net/"_s + name);
}

}  // namespace

QSet<QString> InterfaceFacts::DefaultRouteInterfaces(const QByteArray& routeTable) {
    QSet<QString> interfaces;
    const QList<QByteArray> lines = routeTable.split('\n');
    // The first line names the columns: Iface Destination Gateway Flags RefCnt Use Metric Mask ...
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> columns = lines[i].simplified().split(' ');
        if (columns.size() >= 8 && columns[1] == "00000000" && columns[7] == "00000000")
            interfaces.insert(QString::fromUtf8(columns[0]));
    }
    return interfaces;
}

void InterfaceFacts::Annotate(QList<InterfaceAddress>& addresses) {
    QFile routes(u"/proc/net/route"_s);
    const QSet<QString> defaultRoute =
        routes.open(QIODevice::ReadOnly) ? DefaultRouteInterfaces(routes.readAll()) : QSet<QString>();
    for (InterfaceAddress& address : addresses) {
        address.virtualInterface = !address.loopback && IsVirtual(address.name);
        address.defaultRoute = defaultRoute.contains(address.name);
    }
}

}  // namespace Zelvat
