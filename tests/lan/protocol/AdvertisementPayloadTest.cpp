/*
 * Checks the JSON text that names a tournament in an advertisement, by writing name and id and
 * reading them back. Write gives the exact form, and Read returns a TournamentId or nothing.
 * WriteFitting is held to the same reader: a shortened payload must still parse and keep its id
 * whole.
 */
#include <gtest/gtest.h>

#include "lan/protocol/AdvertisementPayload.h"

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

namespace {
const QString Id = u"0f8fad5b-d9cb-469f-a165-70867728950e"_s;
}

TEST(AdvertisementPayload, WritesNameThenIdWithoutWhiteSpace) {
    EXPECT_EQ(AdvertisementPayload::Write({u"Friday Night"_s, Id}),
              u"{\"name\":\"Friday Night\",\"id\":\""_s + Id + u"\"}"_s);
}

TEST(AdvertisementPayload, EscapesAsJsonAsksAndReadsBackUnchanged) {
    // Quotes, a backslash, control characters, an accented letter and a surrogate pair in one
    // name. The first two kinds and the controls must be escaped, while é and the card stay as
    // they are.
    const QString name = u"Bob's \"big\" \\ game\n\t\u0001 été 🂡"_s;
    const QString payload = AdvertisementPayload::Write({name, Id});
    EXPECT_TRUE(payload.contains(u"\\\"big\\\" \\\\ game\\n\\t\\u0001 été 🂡"_s)) << payload.toStdString();
    EXPECT_EQ(AdvertisementPayload::Read(payload), (TournamentId{name, Id}));
}

TEST(AdvertisementPayload, ReadsMembersByNameAndIgnoresWhatFollowsTheObject) {
    const TournamentId expected{u"Cup"_s, Id};
    // Member order, unknown members and spaces do not matter, and neither do zero padding or other
    // text after the closing brace.
    const QString forms[] = {
        u"{\"id\":\""_s + Id + u"\",\"name\":\"Cup\"}"_s,
        u"{\"name\":\"Cup\",\"seats\":9,\"id\":\""_s + Id + u"\",\"x\":[1]}"_s,
        u"{ \"name\" : \"Cup\" , \"id\" : \""_s + Id + u"\" }"_s,
        AdvertisementPayload::Write(expected) + QString(40, QChar(0)),
        AdvertisementPayload::Write(expected) + u"garbage"_s,
    };
    for (const QString& form : forms)
        EXPECT_EQ(AdvertisementPayload::Read(form), expected) << form.toStdString();
}

TEST(AdvertisementPayload, TextThatIsNotSuchAnObjectIsRefused) {
    const QString forms[] = {
        QString(),
        u"not json"_s,
        u"[\"Cup\",\"id\"]"_s,
        u"{\"name\":\"Cup\"}"_s,
        u"{\"name\":3,\"id\":\"x\"}"_s,
        u"{\"name\":\"Cup\",\"id\":null}"_s,
        u"{\"name\":\"Cup\",\"id\":\"x\""_s,
    };
    for (const QString& form : forms)
        EXPECT_FALSE(AdvertisementPayload::Read(form).has_value()) << form.toStdString();
}

TEST(AdvertisementPayload, ALongNameIsShortenedAtAWholeCharacterSoThePayloadFits) {
    const QString shortName = u"Short"_s;
    EXPECT_EQ(AdvertisementPayload::WriteFitting({shortName, Id}),
              AdvertisementPayload::Write({shortName, Id}));

    // Four-byte characters (surrogate pairs) and characters that escape to six: no cut may split either.
    for (const QString& unit : {u"🂡"_s, u"\u0001"_s, u"a"_s}) {
        // 600 repeats make 1200 code units for the card and 3600 for U+0001 once each is escaped
        // to six.
        const QString name = unit.repeated(600);
        const QString payload = AdvertisementPayload::WriteFitting({name, Id});
        EXPECT_LE(payload.size(), AdvertisementPayload::MaxCodeUnits);
        const std::optional<TournamentId> read = AdvertisementPayload::Read(payload);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->id, Id);
        EXPECT_FALSE(read->name.isEmpty());
        EXPECT_TRUE(name.startsWith(read->name));
        // The card is two code units long, so an odd length here would mean half a surrogate pair
        // was kept. A cut inside an escape would already have failed to read.
        EXPECT_EQ(read->name.size() % unit.size(), 0);
    }
}
