// Every key the code shows a text by has that text in every language of the packaged tables. The keys are
// read from the sources themselves, so that a new panel or message cannot ship a bare key.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>

#include "localization/TextLocalization.h"

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

namespace {
// The calls that take a key: the table itself, and the labels, captions and buttons that show a key's text.
const QString EntryPoints =
    u"TextLocalization::Get|NewButton|NewRowButton|NewLabel|NewWrappedLabel|LocalizedCaption|TextLocalize|"
    "ColorButton|AddField"_s;

const QRegularExpression& Literal() {
    static const QRegularExpression literal(u"u\"((?:[^\"\\\\]|\\\\.)*)\"_s"_s);
    return literal;
}

// The text between the parenthesis at `open` and its match, string literals skipped whole.
QString Arguments(const QString& source, qsizetype open) {
    int depth = 0;
    for (qsizetype i = open; i < source.size(); ++i) {
        const QChar c = source[i];
        if (c == u'"') {
            for (++i; i < source.size() && source[i] != u'"'; ++i)
                i += source[i] == u'\\' ? 1 : 0;
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')' && --depth == 0) {
            return source.sliced(open + 1, i - open - 1);
        }
    }
    return {};
}

// Key to the place it is first used ("ui/widgets/SettingsPanel.cpp:59").
using Uses = QMap<QString, QString>;

void AddLiterals(const QString& text, const QString& place, Uses& uses) {
    for (const QRegularExpressionMatch& match : Literal().globalMatch(text)) {
        if (!uses.contains(match.captured(1)))
            uses.insert(match.captured(1), place);
    }
}

void ScanFile(const QString& path, const QString& name, Uses& uses) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QString source = QString::fromUtf8(file.readAll());
    const auto placeOf = [&](qsizetype offset) {
        return name + u':' + QString::number(source.first(offset).count(u'\n') + 1);
    };
    // Direct uses: every literal among the arguments of a call.
    static const QRegularExpression call(u"\\b(?:"_s + EntryPoints + u")\\s*\\("_s);
    for (const QRegularExpressionMatch& match : call.globalMatch(source)) {
        const qsizetype open = match.capturedEnd() - 1;
        AddLiterals(Arguments(source, open), placeOf(open), uses);
    }
    // Keys walked in a list: for (const QString& key : {u"SmallBlind"_s, …}) Use(key);
    static const QRegularExpression list(
        u"for\\s*\\(\\s*const\\s+QString&\\s*\\w+\\s*:\\s*\\{([^}]*)\\}\\s*\\)([^;]*)"_s);
    static const QRegularExpression entry(u"\\b(?:"_s + EntryPoints + u")\\s*\\("_s);
    for (const QRegularExpressionMatch& match : list.globalMatch(source)) {
        if (entry.match(match.captured(2)).hasMatch())
            AddLiterals(match.captured(1), placeOf(match.capturedStart()), uses);
    }
}

Uses KeysOfTheSources() {
    // From the tests' own folder, not the file's compiled path: that one is relative to the build folder.
    const QDir sources(QStringLiteral(ZELVAT_TESTS_DIR "/../src"));
    Uses uses;
    QDirIterator files(sources.path(), {u"*.cpp"_s, u"*.h"_s}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        ScanFile(path, sources.relativeFilePath(path), uses);
    }
    return uses;
}

TEST(CodeKeys, HaveATextInEveryLanguage) {
    TextLocalization::Init();
    const QStringList languages = TextLocalization::AvailableLanguages().value_or(QStringList());
    ASSERT_EQ(languages.size(), 4);
    const Uses uses = KeysOfTheSources();
    // The scan reaches each kind of use: a message, a caption, a list of column titles.
    for (const QString& known : {u"AreYouSureToDelete"_s, u"Settings"_s, u"SmallBlind"_s})
        ASSERT_TRUE(uses.contains(known)) << known.toStdString() << " not found in the sources";
    for (auto use = uses.cbegin(); use != uses.cend(); ++use) {
        const std::string where = use.key().toStdString() + " (" + use.value().toStdString() + ")";
        const QStringList* texts = TextLocalization::GetAll(use.key());
        ASSERT_NE(texts, nullptr) << where << ": no row in the tables";
        ASSERT_EQ(texts->size(), languages.size()) << where;
        for (qsizetype i = 0; i < languages.size(); ++i)
            EXPECT_FALSE(texts->at(i).isEmpty()) << where << ": no " << languages[i].toStdString() << " text";
    }
}
}  // namespace
