#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <array>
#include <optional>

namespace Zelvat {

// An IPv4 or IPv6 address as the LAN settings and the discovery hold it, or "any": every address of the
// machine, IPv4 and IPv6. Read and written in the usual text forms without the network library, which is
// loaded only when the LAN is first used.
class IpAddress {
public:
    // Any.
    IpAddress() = default;
    static IpAddress FromIPv4(quint32 address);
    // A dotted IPv4 address ("192.168.1.20") or an IPv6 address ("::1"); none for any other text.
    static std::optional<IpAddress> FromText(QStringView text);

    bool IsAny() const { return _family == Family::Any; }
    bool IsIPv4() const { return _family == Family::IPv4; }
    // The address as a number, most significant byte first; 0 unless IPv4.
    quint32 ToIPv4() const;
    // Its usual text form; empty for any.
    QString ToString() const;
    // Whether this IPv4 address is in the IPv4 network of `network` with that prefix length.
    bool IsInSubnet(const IpAddress& network, int prefixLength) const;

    friend bool operator==(const IpAddress&, const IpAddress&) = default;

private:
    enum class Family { Any, IPv4, IPv6 };

    Family _family = Family::Any;
    // IPv4 in the first four, in network order.
    std::array<unsigned char, 16> _bytes{};
};

}  // namespace Zelvat
