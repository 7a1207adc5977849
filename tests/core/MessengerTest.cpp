/*
 * Checks the event bus that carries calls from broadcasters to listeners by event name. Recorders
 * write their calls into one journal, which shows who was called, in what order and with what
 * value, while a log capture shows what the bus reported. An event's listeners share one argument
 * signature, and the tests follow that rule through adding, broadcasting and removing. The rest
 * covers changes made during a broadcast, exceptions, disabling the bus, delayed broadcasts and
 * calls after the bus is deleted.
 */
#include <gtest/gtest.h>

#include <QObject>
#include <QStringList>
#include <stdexcept>

#include "core/Messenger.h"
#include "platform/log/LogCapture.h"
#include "platform/runtime/ManualFrameDriver.h"
#include "platform/runtime/Runtime.h"

namespace Zelvat {
// Stands in for the clock's running state: a one-argument event carrying a struct of this namespace.
struct Payload {
    int level = 0;
};
}  // namespace Zelvat

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

namespace {

const QString& Updated = Messages::TournamentUpdated;
const QString& Runtime1 = Messages::TournamentRuntimeUpdated;

// Records every call in one shared journal, so that a test can read the order across listeners.
class Recorder {
public:
    // The journal is held by reference, so it has to outlive the recorder.
    Recorder(QStringList& journal, QString name) : _journal(journal), _name(std::move(name)) {}
    virtual ~Recorder() = default;

    void Hit() { _journal << _name; }
    void WithPayload(const Payload& payload) { _journal << _name + QString::number(payload.level); }
    void WithInt(int value) { _journal << _name + QString::number(value); }
    // Writes "f" in place of the number, so a call shows which overload of the signature was
    // reached without depending on float formatting.
    void WithFloat(float) { _journal << _name + u"f"_s; }
    void Throw() { throw std::runtime_error("listener failed"); }
    // Removes itself while the bus is calling it. The callback is built anew, so the removal
    // depends on callbacks comparing by target and method.
    void RemoveSelf() {
        Hit();
        Messenger::RemoveListener(Updated, Callback<>(this, &Recorder::RemoveSelf));
    }
    // Adds one more entry for other on each call, as nothing checks whether it is already
    // listening. A test must set other first.
    void AddOther() {
        Hit();
        Messenger::AddListener(Updated, Callback<>(other, &Recorder::Hit));
    }
    Recorder* other = nullptr;

private:
    QStringList& _journal;
    QString _name;
};

// The journal is declared before the recorders because they take a reference to it when they are
// built and members are built in order of declaration.
class MessengerTest : public ::testing::Test {
protected:
    QStringList journal;
    Recorder a{journal, u"a"_s};
    Recorder b{journal, u"b"_s};
    LogCapture log;

    // Reads the bus's table through the log, one string per entry. The log is cleared first so
    // that earlier messages don't mix in, which also means that whatever was logged before is lost
    // to later checks.
    QStringList EventTableLines() {
        log.Clear();
        Messenger::Instance()->PrintEventTable();
        QStringList lines;
        for (const LogEntry& entry : log.Entries())
            lines << entry.text;
        return lines;
    }
};

}  // namespace

TEST_F(MessengerTest, BroadcastCallsListenersInOrderOfAdditionWithTheArguments) {
    Messenger::AddListener(Updated, Callback<>(&a, &Recorder::Hit));
    Messenger::AddListener(Updated, Callback<>(&b, &Recorder::Hit));
    // The second event takes its listeners in the opposite order, b then a, so the journal's "b7",
    // "a7" can come from the order of addition but not from the order of the names.
    Messenger::AddListener(Runtime1, Callback<Payload>(&b, &Recorder::WithPayload));
    Messenger::AddListener(Runtime1, Callback<Payload>(&a, &Recorder::WithPayload));

    Messenger::Broadcast(Updated);
    Messenger::Broadcast(Runtime1, Payload{7});
    Messenger::Broadcast(u"never_heard"_s);

    EXPECT_EQ(journal, (QStringList{u"a"_s, u"b"_s, u"b7"_s, u"a7"_s}));
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "an event without an entry is broadcast silently";
}

TEST_F(MessengerTest, MismatchedAdditionLogsThrowsAndKeepsTheEventsListeners) {
    Messenger::AddListener(Updated, Callback<>(&a, &Recorder::Hit));
    // The bus both logs and throws, and b must not end up in the list: the broadcasts at the end
    // reach a alone, which still gets its calls for both events.
    EXPECT_THROW(Messenger::AddListener(Updated, Callback<Payload>(&b, &Recorder::WithPayload)),
                 ListenerTypeMismatch);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             u"Attempting to add listener with inconsistent signature for event type "
                             u"tournament_updated. Current listeners have type Callback and listener being "
                             u"added has type Callback<Zelvat::Payload>"_s));

    // int converts to float in C++, but the bus compares the listed types exactly, so this pair is
    // refused like the one before.
    Messenger::AddListener(u"count"_s, Callback<int>(&a, &Recorder::WithInt));
    EXPECT_THROW(Messenger::AddListener(u"count"_s, Callback<float>(&b, &Recorder::WithFloat)),
                 ListenerTypeMismatch);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             u"Attempting to add listener with inconsistent signature for event type count. "
                             u"Current listeners have type Callback<int> and listener being added has type "
                             u"Callback<float>"_s));

    Messenger::Broadcast(Updated);
    Messenger::Broadcast(u"count"_s, 3);
    EXPECT_EQ(journal, (QStringList{u"a"_s, u"a3"_s}));
}

TEST_F(MessengerTest, BroadcastWithOtherArgumentTypesCallsNobodyAndLogs) {
    Messenger::AddListener(Runtime1, Callback<Payload>(&a, &Recorder::WithPayload));
    Messenger::AddListener(u"ratio"_s, Callback<float>(&a, &Recorder::WithFloat));

    // A wrong signature on the broadcasting side is logged without an exception, unlike a wrong
    // listener.
    Messenger::Broadcast(Runtime1);
    Messenger::Broadcast(u"ratio"_s, 1);  // an int is not a float

    EXPECT_TRUE(journal.isEmpty());
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             u"Broadcasting message \"tournament_runtime_updated\" but listeners have a "
                             u"different signature than the broadcaster."_s));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             u"Broadcasting message \"ratio\" but listeners have a different signature than "
                             u"the broadcaster."_s));
    // Naming the type turns the 1 into a float before the signature is compared, so this time the
    // listener is called.
    Messenger::Broadcast<float>(u"ratio"_s, 1);
    EXPECT_EQ(journal, QStringList{u"af"_s});
}

// The same pair may be added twice and is then called twice. One removal takes one of them: "a",
// "a", "b" becomes "a", "b". The callback passed for removal is a new object, so it is matched by
// its target and method.
TEST_F(MessengerTest, RemovalTakesOneOccurrenceOfAnEqualFreshlyMadePair) {
    Messenger::AddListener(Updated, Callback<>(&a, &Recorder::Hit));
    Messenger::AddListener(Updated, Callback<>(&a, &Recorder::Hit));
    Messenger::AddListener(Updated, Callback<>(&b, &Recorder::Hit));
    Messenger::Broadcast(Updated);
    EXPECT_EQ(journal, (QStringList{u"a"_s, u"a"_s, u"b"_s}));

    journal.clear();
    Messenger::RemoveListener(Updated, Callback<>(&a, &Recorder::Hit));
    // The signature fits the event but the pair was not added, so the removal changes nothing and
    // logs no error. The same goes for the event without listeners on the next line.
    Messenger::RemoveListener(Updated, Callback<>(&b, &Recorder::RemoveSelf));  // same target, other method
    Messenger::RemoveListener(u"never_heard"_s, Callback<>(&b, &Recorder::Hit));
    Messenger::Broadcast(Updated);
    EXPECT_EQ(journal, (QStringList{u"a"_s, u"b"_s}));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Other comes first among the bases, so the Recorder part usually starts at another address than
// the whole object. Comparing the addresses as given would miss the match and leave a listener
// behind that still gets called.
TEST_F(MessengerTest, PairsMadeThroughDifferentBasesOfOneObjectAreEqual) {
    struct Other {
        virtual ~Other() = default;
        int padding = 0;
    };
    struct Both : Other, Recorder {
        using Recorder::Recorder;
    };
    Both both(journal, u"both"_s);
    Messenger::AddListener(Updated, Callback<>(&both, &Recorder::Hit));
    Messenger::RemoveListener(Updated, Callback<>(static_cast<Recorder*>(&both), &Recorder::Hit));
    Messenger::Broadcast(Updated);
    EXPECT_TRUE(journal.isEmpty());
}

TEST_F(MessengerTest, RemovingTheLastListenerDeletesTheEntry) {
    Messenger::AddListener(Updated, Callback<>(&a, &Recorder::Hit));
    Messenger::AddListener(Runtime1, Callback<Payload>(&a, &Recorder::WithPayload));
    // The table has a heading, one line per event with its signature, and a closing line break.
    // Removing the single listener of tournament_updated must take its line out.
    EXPECT_EQ(
        EventTableLines(),
        (QStringList{u"\t\t\t=== MESSENGER PrintEventTable ==="_s, u"\t\t\ttournament_updated\t\tCallback"_s,
                     u"\t\t\ttournament_runtime_updated\t\tCallback<Zelvat::Payload>"_s, u"\n"_s}));

    Messenger::RemoveListener(Updated, Callback<>(&a, &Recorder::Hit));
    EXPECT_EQ(EventTableLines(),
              (QStringList{u"\t\t\t=== MESSENGER PrintEventTable ==="_s,
                           u"\t\t\ttournament_runtime_updated\t\tCallback<Zelvat::Payload>"_s, u"\n"_s}));
    // With the entry gone, the event takes listeners of any type again.
    Messenger::AddListener(Updated, Callback<int>(&b, &Recorder::WithInt));
    // The event held listeners without arguments before; now it carries an int, which shows that
    // the old signature went with the entry.
    Messenger::Broadcast(Updated, 2);
    EXPECT_EQ(journal, QStringList{u"b2"_s});
}

TEST_F(MessengerTest, MismatchedRemovalLogsThrowsAndKeepsTheListener) {
    Messenger::AddListener(Updated, Callback<>(&a, &Recorder::Hit));
    // The same object listens, but through a method with another signature, so this is an error
    // and not merely an unknown pair. The broadcast afterwards proves that the listener stayed.
    EXPECT_THROW(Messenger::RemoveListener(Updated, Callback<Payload>(&a, &Recorder::WithPayload)),
                 ListenerTypeMismatch);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             u"Attempting to remove listener with inconsistent signature for event type "
                             u"tournament_updated. Current listeners have type Callback and listener being "
                             u"removed has type Callback<Zelvat::Payload>"_s));
    Messenger::Broadcast(Updated);
    EXPECT_EQ(journal, QStringList{u"a"_s});
}

// In the first broadcast b removes itself and a adds late, giving "b", "a": a is not skipped by
// the removal and late is not called yet. The second gives "a", "late". There a adds late once
// more, and that entry again waits for the next broadcast.
TEST_F(MessengerTest, ListenersChangedDuringABroadcastTakeEffectFromTheNextOne) {
    Recorder late(journal, u"late"_s);
    a.other = &late;
    Messenger::AddListener(Updated, Callback<>(&b, &Recorder::RemoveSelf));
    Messenger::AddListener(Updated, Callback<>(&a, &Recorder::AddOther));

    Messenger::Broadcast(Updated);
    EXPECT_EQ(journal, (QStringList{u"b"_s, u"a"_s}));

    journal.clear();
    Messenger::Broadcast(Updated);
    EXPECT_EQ(journal, (QStringList{u"a"_s, u"late"_s}));
}

// The bus does not catch for its listeners: the exception passes through Broadcast, and b, which
// comes after the failing one, is not called. What a did before stays in the journal.
TEST_F(MessengerTest, AFailingListenerEndsTheBroadcastAndReachesTheBroadcaster) {
    Messenger::AddListener(Updated, Callback<>(&a, &Recorder::Hit));
    Messenger::AddListener(Updated, Callback<>(&a, &Recorder::Throw));
    Messenger::AddListener(Updated, Callback<>(&b, &Recorder::Hit));
    EXPECT_THROW(Messenger::Broadcast(Updated), std::runtime_error);
    EXPECT_EQ(journal, QStringList{u"a"_s});
}

// The mark is set on the event's name, here even before it has a listener. When the bus is made
// inactive, the two unmarked events lose their entries and tournament_updated keeps its own.
TEST_F(MessengerTest, DisablingTheBusKeepsOnlyPermanentEvents) {
    Messenger::MarkAsPermanent(Updated);
    Messenger::AddListener(Updated, Callback<>(&a, &Recorder::Hit));
    Messenger::AddListener(Messages::TournamentEnded, Callback<>(&a, &Recorder::Hit));
    Messenger::AddListener(Runtime1, Callback<Payload>(&a, &Recorder::WithPayload));

    Runtime::SetActive(Messenger::Instance(), false);

    EXPECT_EQ(EventTableLines(), (QStringList{u"\t\t\t=== MESSENGER PrintEventTable ==="_s,
                                              u"\t\t\ttournament_updated\t\tCallback"_s, u"\n"_s}));
}

TEST_F(MessengerTest, ScheduledBroadcastHappensOnceItsTimeHasPassed) {
    ManualFrameDriver frames;
    Messenger::AddListener(Updated, Callback<>(&a, &Recorder::Hit));
    Messenger::ScheduleBroadcast(Updated, 1.0F);
    // The frames are run by hand in steps of 0.1 s. After 0.9 s the delay of 1 s is not over,
    // after 0.9 + 0.2 = 1.1 s it is, and the further 2 s show that the broadcast is not repeated.
    frames.Run(0.9, 0.1F);
    EXPECT_TRUE(journal.isEmpty());
    frames.Run(0.2, 0.1F);
    EXPECT_EQ(journal, QStringList{u"a"_s});
    frames.Run(2.0, 0.1F);
    EXPECT_EQ(journal, QStringList{u"a"_s});
}

TEST_F(MessengerTest, CallsAfterTheBusIsGoneDoNothing) {
    Messenger::AddListener(Updated, Callback<>(&a, &Recorder::Hit));
    // From here on Instance() gives null and does not make a new bus. Adding, removing and
    // broadcasting have to bear that quietly, since objects may still take their listeners out
    // while the program shuts down.
    delete Messenger::Instance();

    Messenger::RemoveListener(Updated, Callback<>(&a, &Recorder::Hit));
    Messenger::AddListener(Updated, Callback<>(&a, &Recorder::Hit));
    Messenger::Broadcast(Updated);
    EXPECT_EQ(Messenger::Instance(), nullptr);
    EXPECT_TRUE(journal.isEmpty());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST(MessengerListenerType, NamesEveryArgumentType) {
    EXPECT_EQ(listenerTypeOf<>.name(), u"Callback"_s);
    EXPECT_EQ((listenerTypeOf<int, float, Payload>.name()), u"Callback<int, float, Zelvat::Payload>"_s);
    // Each list of types has an object of its own, so the address is enough to tell two signatures
    // apart.
    EXPECT_NE(&listenerTypeOf<int>, &listenerTypeOf<float>);
}
