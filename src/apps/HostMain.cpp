// The host: keeps, edits and runs tournaments and shares the running clock on the local network.
#include <QApplication>

#include "layouts/widgets/HostLayout.h"
#include "layouts/widgets/MainWindow.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    return Zelvat::MainWindow::Run(application, &Zelvat::HostLayout::Build);
}
