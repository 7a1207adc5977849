#pragma once

namespace Zelvat {

// Why a host's clock is not shared on the network, or is shared only in part; the clock shows it.
enum class SharingProblem {
    None,
    // Not shared: nobody can join.
    PortInUse,       // another program holds the port
    PortRefused,     // the system does not let this program listen on the port
    AddressNotHere,  // the address set to listen on is not one of this machine's
    NoLanModule,     // the LAN module did not load
    CannotListen,    // any other reason the port cannot be had
    // Shared in part: phones join by the address, but viewers may miss something.
    NotAdvertised,  // the advertisement does not go out: viewers do not find the clock in their list
    NotSent,        // a message could not be sent: viewers miss some of the clock's changes
    TooLongToSend,  // the tournament is too long to send: viewers keep the one they had
};

// Whether anyone can join the clock at all.
constexpr bool IsShared(SharingProblem problem) {
    return problem == SharingProblem::None || problem == SharingProblem::NotAdvertised ||
           problem == SharingProblem::NotSent || problem == SharingProblem::TooLongToSend;
}

// What LanServer::Listen tells: true when listening, else why not.
struct [[nodiscard]] ListenResult {
    SharingProblem problem = SharingProblem::None;
    explicit operator bool() const { return problem == SharingProblem::None; }
};

}  // namespace Zelvat
