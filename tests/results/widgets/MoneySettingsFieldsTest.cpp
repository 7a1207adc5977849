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
    fields.show();
    EXPECT_EQ(fields.unitField->currentText(), u"20"_s);
    EXPECT_EQ(fields.currencyField->text(), u"CHF"_s);

    fields.unitField->setCurrentIndex(fields.unitField->findData(5));
    fields.currencyField->setText(u" \u20AC "_s);
    emit fields.currencyField->editingFinished();
    EXPECT_EQ(TournamentMoney::Stored(id), (TournamentMoney{5, u"\u20AC"_s})) << "trimmed";

    // Another tournament made current is read at the next showing.
    const QString other = *manager->CreateNewTournament()->Id;
    fields.hide();
    fields.show();
    EXPECT_EQ(fields.unitField->currentText(), u"1"_s);
    EXPECT_TRUE(fields.currencyField->text().isEmpty());
    EXPECT_EQ(TournamentMoney::Stored(other), TournamentMoney{}) << "showing writes nothing";
    EXPECT_EQ(TournamentMoney::Stored(id), (TournamentMoney{5, u"\u20AC"_s}));
}
