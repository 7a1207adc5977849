// The viewer: finds a host on the local network and follows its clock.
#include "layouts/widgets/MainWindow.h"
#include "layouts/widgets/ViewerLayout.h"

using namespace Qt::Literals::StringLiterals;

int main(int argc, char** argv) {
    const Zelvat::MainWindow::Identity viewer{
        u"Zelvat Viewer"_s, u"zelvat-viewer"_s,
        u"Zelvat Viewer: finds a Zelvat host on the local network and shows the clock of its tournament."_s};
    return Zelvat::MainWindow::Main(argc, argv, viewer, &Zelvat::ViewerLayout::Build);
}
