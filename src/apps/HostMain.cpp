// The host: keeps, edits and runs tournaments and shares the running clock on the local network.
#include "apps/widgets/SecondHostRefusal.h"
#include "core/CommandLine.h"
#include "layouts/widgets/HostLayout.h"
#include "layouts/widgets/MainWindow.h"
#include "platform/store/DataFolderLock.h"

using namespace Qt::Literals::StringLiterals;

int main(int argc, char** argv) {
    const Zelvat::MainWindow::Identity host{
        u"Zelvat"_s, u"zelvat"_s,
        u"Zelvat, the clock of home poker tournaments: keeps, edits and runs tournaments and shares the "
        "running clock on the local network."_s,
        true};
    // The application's name names the data folder.
    Zelvat::MainWindow::ApplyIdentity(host);
    // Help, the version and a mistaken option are told whether or not another host runs.
    const bool starts = !Zelvat::CommandLine::Parse(Zelvat::CommandLine::Arguments(argc, argv),
                                                    host.description, host.keepsTournaments)
                             .ExitStatus();
    // Held until the app ends, before the store is first opened.
    Zelvat::DataFolderLock lock;
    if (starts && !lock.TryLock())
        return Zelvat::SecondHostRefusal::Show(argc, argv, *lock.HeldBy());
    return Zelvat::MainWindow::Main(argc, argv, host, &Zelvat::HostLayout::Build);
}
