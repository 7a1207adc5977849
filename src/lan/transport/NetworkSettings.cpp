/*
 * Starts from the defaults and overwrites those whose environment variable holds a valid value.
 * The readers leave a setting alone when its variable is unset, and log and ignore a value that
 * does not parse or is out of range. The two writer settings are not read here and keep their
 * defaults.
 */
#include "lan/transport/NetworkSettings.h"

#include <QLocale>
#include <QThread>
#include <algorithm>
#include <limits>

#include "platform/log/Debug.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
void LogUnreadable(const char* variable, const QString& value) {
    Debug::LogWarning(u"Ignored the setting "_s + QLatin1StringView(variable) + u"="_s + value +
                      u": not a valid value"_s);
}

// A whole number in [minimum, maximum], decimal or with a 0x prefix.
template <class T>
void ReadInteger(const char* variable, T& setting, qint64 minimum, qint64 maximum) {
    if (!qEnvironmentVariableIsSet(variable))
        return;
    const QString text = qEnvironmentVariable(variable).trimmed();
    bool ok = false;
    // Base 0 takes the base from the prefix: 0x10 reads as 16, and a leading 0 means octal, so 010
    // reads as 8.
    const qint64 value = text.toLongLong(&ok, 0);
    // Checked in 64 bits before the cast narrows it: 70000 for a port is refused here, where a
    // bare cast to 16 bits would give 4464.
    if (!ok || value < minimum || value > maximum) {
        LogUnreadable(variable, text);
        return;
    }
    setting = static_cast<T>(value);
}

void ReadSeconds(const char* variable, double& setting) {
    if (!qEnvironmentVariableIsSet(variable))
        return;
    const QString text = qEnvironmentVariable(variable).trimmed();
    bool ok = false;
    const double value = QLocale::c().toDouble(text, &ok);
    // Written as a negation so that NaN, for which every comparison is false, is refused along
    // with zero and negative values.
    if (!ok || !(value > 0.0) || value > 3600.0) {
        LogUnreadable(variable, text);
        return;
    }
    setting = value;
}

std::optional<IpAddress> ReadAddress(const char* variable) {
    if (!qEnvironmentVariableIsSet(variable))
        return std::nullopt;
    const QString text = qEnvironmentVariable(variable).trimmed();
    std::optional<IpAddress> address = IpAddress::FromText(text);
    if (!address)
        LogUnreadable(variable, text);
    return address;
}
}  // namespace

// The host's own thread and the rest of the machine keep a core each.
int NetworkSettings::DefaultViewerWriters() {
    // With 8 threads this gives 6; with 1 or 2 it gives 1.
    return std::max(1, QThread::idealThreadCount() - 2);
}

NetworkSettings NetworkSettings::FromEnvironment() {
    NetworkSettings settings;
    ReadInteger("ZELVAT_DISCOVERY_PORT", settings.discoveryPort, 1, 65535);
    ReadInteger("ZELVAT_DISCOVERY_KEY", settings.discoveryKey, 0, std::numeric_limits<quint32>::max());
    ReadInteger("ZELVAT_DISCOVERY_VERSION", settings.discoveryVersion, 0, 65535);
    ReadSeconds("ZELVAT_DISCOVERY_INTERVAL", settings.discoveryIntervalSeconds);
    ReadSeconds("ZELVAT_ADVERTISEMENT_EXPIRY", settings.advertisementExpirySeconds);
    settings.broadcastAddress = ReadAddress("ZELVAT_BROADCAST_ADDRESS");
    if (std::optional<IpAddress> listen = ReadAddress("ZELVAT_LISTEN_ADDRESS"))
        settings.listenAddress = *listen;
    ReadInteger("ZELVAT_CONNECTION_LIMIT", settings.connectionLimit, 1, 100000);
    ReadInteger("ZELVAT_CONNECTIONS_PER_ADDRESS", settings.connectionsPerAddress, 1, 100000);
    // The variable counts KiB, the setting bytes. The default of 16 MiB goes in as 16384 and comes
    // back unchanged when nothing is read; the upper limit is 4 GiB, which needs the 64-bit type.
    qint64 budgetKiB = settings.unsentBudgetBytes / 1024;
    ReadInteger("ZELVAT_UNSENT_BUDGET_KIB", budgetKiB, 64, 4 * 1024 * 1024);
    settings.unsentBudgetBytes = budgetKiB * 1024;
    ReadSeconds("ZELVAT_HANDSHAKE_TIMEOUT", settings.handshakeTimeoutSeconds);
    ReadSeconds("ZELVAT_HEARTBEAT_INTERVAL", settings.heartbeatIntervalSeconds);
    ReadSeconds("ZELVAT_SILENCE_TIMEOUT", settings.silenceTimeoutSeconds);
    return settings;
}

}  // namespace Zelvat
