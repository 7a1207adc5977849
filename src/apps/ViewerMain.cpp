// The viewer: finds a host on the local network and follows its clock.
#include <QApplication>

#include "layouts/widgets/MainWindow.h"
#include "layouts/widgets/ViewerLayout.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    return Zelvat::MainWindow::Run(application, &Zelvat::ViewerLayout::Build);
}
