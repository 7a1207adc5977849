// The host's widgets of the director's remote: the clock knows every command the channel accepts, and the
// settings panel's list removes a phone for good.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <algorithm>

#include "lan/host/DirectorChannel.h"
#include "lan/host/DirectorDevices.h"
#include "lan/host/TournamentServer.h"
#include "lan/host/widgets/DirectorRemote.h"
#include "lan/host/widgets/PairedDevicesList.h"

using namespace Qt::StringLiterals;
using namespace Zelvat;

namespace {

TEST(DirectorRemote, TheClockCarriesOutEveryCommandTheChannelAccepts) {
    QStringList channel = DirectorChannel::Commands();
    QStringList clock = DirectorRemote::Commands();
    // Only the sets have to agree, not the order in which each side lists its commands. A command
    // on one side alone fails, and so does one listed twice.
    std::sort(channel.begin(), channel.end());
    std::sort(clock.begin(), clock.end());
    EXPECT_EQ(clock, channel);
}

TEST(PairedDevicesList, ListsThePairedPhonesAndRemovesOneForGood) {
    QWidget settings;
    // The list belongs to the settings widget, which deletes it at the end of the test.
    auto* list = new PairedDevicesList(&settings);
    settings.show();
    EXPECT_TRUE(list->findChildren<QPushButton*>().isEmpty()) << "a viewer has no server and lists nothing";

    // The server is made after the list is already shown, so the list has to take up the server's
    // phones while it is open.
    TournamentServer server;
    ASSERT_TRUE(DirectorDevices::Add(u"Pixel <b>7</b>"_s, QByteArray(32, 'a')));
    ASSERT_TRUE(DirectorDevices::Add(u"iPhone"_s, QByteArray(32, 'b')));
    QStringList removed;
    QObject::connect(DirectorDevices::Instance(), &DirectorDevices::removed, &settings,
                     [&](const QString& id) { removed.append(id); });
    QList<QPushButton*> buttons = list->findChildren<QPushButton*>(u"RemoveDevice"_s);
    ASSERT_EQ(buttons.size(), 2);
    const QList<QLabel*> labels = list->findChildren<QLabel*>();
    // A phone's name comes from outside and may look like markup. The label has to show it as
    // typed, which the plain text format ensures.
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](QLabel* label) {
        return label->text().startsWith(u"Pixel <b>7</b>"_s) && label->textFormat() == Qt::PlainText;
    }));

    // The id is noted before the click, as the phone is gone from All afterwards.
    const QString first = DirectorDevices::All().first().id;
    QTest::mouseClick(buttons.first(), Qt::LeftButton);
    EXPECT_EQ(removed, QStringList{first});
    ASSERT_EQ(DirectorDevices::All().size(), 1);
    EXPECT_EQ(DirectorDevices::All().first().name, u"iPhone"_s);
    // Looked up again, because one of the buttons found earlier has been removed with its phone.
    EXPECT_EQ(list->findChildren<QPushButton*>(u"RemoveDevice"_s).size(), 1);
}

}  // namespace
