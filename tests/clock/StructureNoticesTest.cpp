/*
 * Checks what StructureNotices::At tells the players for one level and break flag, given a
 * tournament and its structure. The helpers build a fixed schedule and structure; the first test
 * walks that evening moment by moment, the second changes one setting at a time, and the third
 * compares colour-up texts in four languages. Texts are compared word for word and in order, so a
 * language is selected before they are read. Levels passed to At count from 0, while the level
 * numbers stored in the structure count from 1.
 */
#include "clock/StructureNotices.h"

#include <gtest/gtest.h>

#include "localization/TextLocalization.h"
#include "model/Tournament.h"
#include "model/TournamentStructure.h"

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

namespace {
// ASSERT_TRUE returns from this helper alone, so after a failed selection the calling test still
// runs on.
void UseLanguage(const QString& language) {
    TextLocalization::Init();
    ASSERT_TRUE(TextLocalization::SelectLanguage(language));
}

// Levels of 20 minutes, 25/50 to 1000/2000, breaks after levels 2, 4 and 6 (counted from 1).
Tournament Schedule() {
    Tournament tournament = Tournament::CreateDefault();
    tournament.Levels = QList<TournamentLevel>{
        {25, 50, 0, 20, 0},   {50, 100, 0, 20, 10},  {75, 150, 0, 20, 0},   {100, 200, 0, 20, 10},
        {200, 400, 0, 20, 0}, {300, 600, 0, 20, 10}, {500, 1000, 0, 20, 0}, {1000, 2000, 0, 20, 0},
    };
    return tournament;
}

TournamentStructure Structure() {
    TournamentStructure structure;
    structure.chips = *ChipSet::From({{25, QColor(Qt::green), u"green"_s, 8},
                                      {100, QColor(Qt::black), u"black"_s, 9},
                                      {500, QColor(Qt::magenta), QString(), 2},
                                      {1000, QColor(Qt::yellow), u"yellow"_s, 1}});
    // Level 4 counted from 1 is index 3, which has a break. The same break therefore ends the
    // re-buys and serves as the add-on break.
    structure.reBuysUntilLevel = 4;
    return structure;
}
}  // namespace

TEST(StructureNotices, TellTheRebuyPeriodTheAddOnBreakAndTheColourUpsAtTheirMoments) {
    UseLanguage(u"English"_s);
    const Tournament tournament = Schedule();
    const TournamentStructure structure = Structure();
    struct Row {
        const char* name;
        qint32 level;
        bool inBreak;
        bool closed;
        QStringList texts;
    };
    // The 25s stay at the break of index 1 because 75/150 is still to come; at index 3 the next
    // blinds are 200/400 and up, all multiples of 100. The 100s go at index 5, before 500/1000 and
    // 1000/2000, while the 500s stay because 500 is no multiple of 1000. Re-buys still count as
    // open during the break of index 3 and close at index 4.
    const Row rows[] = {
        {"first level", 0, false, false, {}},
        {"break with no colour-up", 1, true, false, {}},
        {"last re-buy level", 3, false, false, {u"Last level for re-buys"_s}},
        {"its break: add-on, and the 25s go (every later blind is a multiple of 100)",
         3,
         true,
         false,
         {u"Last level for re-buys"_s, u"Add-on break"_s, u"Colour up the green 25 chips"_s}},
        {"after the period", 4, false, true, {}},
        {"the 100s go where every later blind is a multiple of 500",
         5,
         true,
         true,
         {u"Colour up the black 100 chips"_s}},
        {"the last level", 7, false, true, {}},
    };
    for (const Row& row : rows) {
        const StructureNotices notices = StructureNotices::At(tournament, structure, row.level, row.inBreak);
        EXPECT_EQ(notices.reBuysClosed, row.closed) << row.name;
        EXPECT_EQ(notices.Texts(), row.texts) << row.name;
    }
}

TEST(StructureNotices, FollowWhatTheDirectorSet) {
    UseLanguage(u"English"_s);
    const Tournament tournament = Schedule();
    // A default structure offers re-buys and an add-on but sets no period, so each later
    // expectation depends on the fields changed so far.
    TournamentStructure structure;
    EXPECT_FALSE(StructureNotices::At(tournament, structure, 7, false).reBuysClosed)
        << "no period: re-buys all evening, as before";
    EXPECT_EQ(StructureNotices::At(tournament, structure, 3, true).Texts(), QStringList())
        << "no chips, no period: nothing to tell";
    structure.reBuys = false;
    EXPECT_TRUE(StructureNotices::At(tournament, structure, 0, false).reBuysClosed) << "re-buys not offered";
    structure.reBuys = true;
    // Level 3 is index 2, which has no break, so the add-on moves on to the break of index 3.
    structure.reBuysUntilLevel = 3;
    EXPECT_TRUE(StructureNotices::At(tournament, structure, 3, true).addOnBreak)
        << "level 3 has no break: the add-on waits for the next one";
    // An add-on level set by hand wins over the end of the re-buys: 6 means the break of index 5,
    // and index 3 loses its notice.
    structure.addOnAfterLevel = 6;
    EXPECT_FALSE(StructureNotices::At(tournament, structure, 3, true).addOnBreak);
    EXPECT_TRUE(StructureNotices::At(tournament, structure, 5, true).addOnBreak) << "the level picked";
    EXPECT_FALSE(StructureNotices::At(tournament, structure, 5, false).addOnBreak) << "only in the break";
    structure.addOn = false;
    EXPECT_FALSE(StructureNotices::At(tournament, structure, 5, true).addOnBreak);
    // Starts again from the defaults, dropping the add-on level and the switched-off add-on, so
    // that the missing re-buys alone explain the result.
    structure = TournamentStructure();
    structure.reBuys = false;
    structure.reBuysUntilLevel = 4;
    EXPECT_FALSE(StructureNotices::At(tournament, structure, 3, true).addOnBreak)
        << "without re-buys their end is no add-on break";
    EXPECT_FALSE(StructureNotices::At(tournament, structure, 3, false).lastLevelForReBuys);
}

TEST(StructureNotices, NameAChipByItsValueAloneWhenItHasNoColourName) {
    struct Row {
        QString language;
        Chip chip;
        QString text;
    };
    // A name of blanks counts as no name, just like an empty one.
    const Row rows[] = {
        {u"English"_s, {25, QColor(Qt::green), u"green"_s, 1}, u"Colour up the green 25 chips"_s},
        {u"English"_s, {25, QColor(Qt::green), u"  "_s, 1}, u"Colour up the 25 chips"_s},
        {u"French"_s, {25, QColor(Qt::green), u"verts"_s, 1}, u"Échangez les jetons verts de 25"_s},
        {u"German"_s, {25, QColor(Qt::green), QString(), 1}, u"Die 25er-Chips eintauschen"_s},
        {u"Spanish"_s, {100, QColor(Qt::black), u"negras"_s, 1}, u"Cambien las fichas negras de 100"_s},
    };
    for (const Row& row : rows) {
        UseLanguage(row.language);
        EXPECT_EQ(StructureNotices::ColourUpText(row.chip), row.text);
    }
}
