// The host: keeps, edits and runs tournaments and shares the running clock on the local network.
#include "layouts/widgets/HostLayout.h"
#include "layouts/widgets/MainWindow.h"

using namespace Qt::Literals::StringLiterals;

int main(int argc, char** argv) {
    const Zelvat::MainWindow::Identity host{
        u"Zelvat"_s, u"zelvat"_s,
        u"Zelvat, the clock of home poker tournaments: keeps, edits and runs tournaments and shares the "
        "running clock on the local network."_s,
        true};
    return Zelvat::MainWindow::Main(argc, argv, host, &Zelvat::HostLayout::Build);
}
