/*
 * Exercises the key-value store against its file: saving and reading back from a second process, a
 * path that cannot be written, and a file with a damaged line. Reload makes the store take up a
 * changed path or file, and LogCapture counts what was logged meanwhile. The last test checks the
 * form of new GUIDs.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "platform/DataFolder.h"
#include "platform/Guid.h"
#include "platform/LogCapture.h"
#include "platform/Store.h"
#include "support/TestEnvironment.h"

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

TEST(Store, SavedValuesAreReadByAnotherProcess) {
    const QString xml = u"<?xml version=\"1.0\"?>\n<Settings>\n  <a>é = 1; [x]</a>\n</Settings>"_s;
    // The same test body runs again in the child process, which only reads and returns before it
    // could save or start a child of its own.
    if (TestSupport::IsChildProcess()) {
        ASSERT_TRUE(Store::HasKey(u"zelvat_settings"_s));
        EXPECT_EQ(Store::GetString(u"zelvat_settings"_s), xml);
        EXPECT_FALSE(Store::HasKey(u"zelvat_unsaved"_s));
        return;
    }
    EXPECT_FALSE(Store::HasKey(u"zelvat_settings"_s));
    EXPECT_EQ(Store::GetString(u"zelvat_settings"_s, u"none"_s), u"none"_s);
    Store::SetString(u"zelvat_settings"_s, xml);
    EXPECT_TRUE(Store::Save());
    EXPECT_TRUE(QFile::exists(DataFolder::StoreFile()));
    EXPECT_EQ(TestSupport::RunCurrentTestInChildProcess(), 0);
}

TEST(Store, AFailedWriteIsReportedNotSilent) {
    // Nothing can create a folder under /proc, so the save has to fail; the path is set before
    // Reload.
    qputenv("ZELVAT_STORE_FILE", "/proc/zelvat-cannot-write/store.ini");
    Store::Reload();
    LogCapture log;
    Store::SetString(u"zelvat_settings"_s, u"x"_s);
    EXPECT_FALSE(Store::Save());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

// QSettings keeps the first error it met: a line it could not read made every later save look failed.
TEST(Store, AnUnreadableLineInTheFileDoesNotFailLaterSaves) {
    QFile file(DataFolder::StoreFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The section header lacks its closing bracket, yet the value below it must still be read,
    // with one warning.
    file.write("[General\nzelvat_kept=old\n");
    file.close();
    Store::Reload();
    LogCapture log;
    EXPECT_EQ(Store::GetString(u"zelvat_kept"_s), u"old"_s);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    Store::SetString(u"zelvat_settings"_s, u"new"_s);
    EXPECT_TRUE(Store::Save());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // Reads from the file again, so the old and the new value are shown to have been saved and not
    // just held in memory.
    Store::Reload();
    EXPECT_EQ(Store::GetString(u"zelvat_kept"_s), u"old"_s);
    EXPECT_EQ(Store::GetString(u"zelvat_settings"_s), u"new"_s);
}

TEST(Guid, IsLowerCaseHyphenatedAndNew) {
    const QString first = Guid::NewGuid();
    EXPECT_EQ(first.size(), 36);
    EXPECT_EQ(first, first.toLower());
    EXPECT_EQ(first.count(u'-'), 4);
    EXPECT_NE(first, Guid::NewGuid());
}
