/*
 * Checks that the fields for rounding and currency load the current tournament's stored money when
 * shown, and store each edit under that tournament's id.
 */
#include "results/widgets/MoneySettingsFields.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>

#include "model/LocalTournamentManager.h"
#include "model/Tournament.h"
#include "model/TournamentMoney.h"

using namespace Qt::StringLiterals;
using namespace Zelvat;

TEST(MoneySettingsFields, ShowsTheCurrentTournamentsMoneyAndKeepsEachChange) {
    LocalTournamentManager::Create();
    auto* manager = dynamic_cast<LocalTournamentManager*>(TournamentManager::Instance());
    ASSERT_NE(manager, nullptr);
    const QString id = *manager->CreateNewTournament()->Id;
    TournamentMoney{20, u"CHF"_s}.Keep(id);

    MoneySettingsFields fields;
    auto* unitField = fields.findChild<QComboBox*>(u"RoundPrizesTo"_s);
    auto* currencyField = fields.findChild<QLineEdit*>(u"Currency"_s);
    ASSERT_NE(unitField, nullptr);
    ASSERT_NE(currencyField, nullptr);
    fields.show();
    EXPECT_EQ(unitField->currentText(), u"20"_s);
    EXPECT_EQ(currencyField->text(), u"CHF"_s);

    // findData searches the value behind an entry and not its text. The choice is stored at once,
    // whereas the currency waits for editingFinished, which setText does not emit.
    unitField->setCurrentIndex(unitField->findData(5));
    currencyField->setText(u" \u20AC "_s);
    emit currencyField->editingFinished();
    EXPECT_EQ(TournamentMoney::Stored(id), (TournamentMoney{5, u"\u20AC"_s})) << "trimmed";

    // Another tournament made current is read at the next showing.
    const QString other = *manager->CreateNewTournament()->Id;
    fields.hide();
    fields.show();
    EXPECT_EQ(unitField->currentText(), u"1"_s);
    EXPECT_TRUE(currencyField->text().isEmpty());
    // Showing moved the unit from 5 to 1, a change of the combo box like a user's, and it must not
    // be stored as an edit.
    EXPECT_EQ(TournamentMoney::Stored(other), TournamentMoney{}) << "showing writes nothing";
    EXPECT_EQ(TournamentMoney::Stored(id), (TournamentMoney{5, u"\u20AC"_s}));
}
