/*
 * Tells the user why a second host stops: a modal warning whose text is filled with the holder's
 * process number, its host name and the data folder's path, followed by a non-zero exit status.
 */
#include "apps/widgets/SecondHostRefusal.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QMessageBox>

#include "localization/LanguageChoice.h"
#include "localization/TextLocalization.h"
#include "platform/store/DataFolder.h"
#include "ui/widgets/Theme.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
constexpr int RefusedStatus = 1;

QString RefusalText(const DataFolderLock::Holder& holder) {
    TextLocalization::Init();
    // When the available languages cannot be had, the choice is made against an empty list.
    TextLocalization::SelectLanguage(LanguageChoice::ForLocales(
        QLocale::system().uiLanguages(), TextLocalization::AvailableLanguages().value_or(QStringList())));
    return TextLocalization::Get(u"HostAlreadyRunning"_s)
        .replace(u"{0}"_s, QString::number(holder.pid))
        .replace(u"{1}"_s, holder.hostName)
        .replace(u"{2}"_s, QDir::toNativeSeparators(DataFolder::Path()));
}
}  // namespace

int SecondHostRefusal::Show(int argc, char** argv, const DataFolderLock::Holder& holder) {
    // Qt widgets need a QApplication first, so it is made before the theme and the box.
    QApplication application(argc, argv);
    Theme::Apply(application);
    QMessageBox box(QMessageBox::Warning, QGuiApplication::applicationDisplayName(), RefusalText(holder),
                    QMessageBox::Ok);
    box.exec();
    return RefusedStatus;
}

}  // namespace Zelvat
