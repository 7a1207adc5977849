/*
 * Checks how a singleton component is found or created, initialised once and not made again after
 * its end. Manager and Root ask for each other inside Init, which tests the case where an instance
 * is requested while it is still being set up. Their counters and pointers record what happened.
 */
#include <gtest/gtest.h>

#include <QObject>

#include "core/SingletonComponent.h"
#include "platform/log/LogCapture.h"
#include "platform/runtime/Runtime.h"
#include "support/ProcessState.h"

namespace Zelvat {

class Root;

class Manager : public QObject, public SingletonComponent<Manager> {
    Q_OBJECT
public:
    Manager() : SingletonComponent(this) {}
    int inits = 0;
    Manager* seenByRoot = nullptr;

protected:
    // Defined after Root, because its body needs Root's members.
    void Init() override;
};

class Root : public QObject, public SingletonComponent<Root> {
    Q_OBJECT
public:
    Root() : SingletonComponent(this) {}
    int inits = 0;
    Manager* manager = nullptr;

protected:
    // When Root is made from within Manager::Init, this asks for a manager whose own Init has not
    // finished yet.
    void Init() override {
        ++inits;
        manager = Manager::Instance();
    }
};

// Root::Instance() may run Root::Init, which comes back to Manager::Instance(). The manager must
// be known as the instance before its Init starts; otherwise the request could start another one
// or run Init again.
void Manager::Init() {
    ++inits;
    seenByRoot = Root::Instance()->manager;
}

}  // namespace Zelvat

// Each test makes its singletons anew, as a new process would.
template struct ZELVAT_FORGET_SINGLETON(Zelvat::Root);
template struct ZELVAT_FORGET_SINGLETON(Zelvat::Manager);

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

TEST(SingletonComponent, InstanceCreatesOneNamedObjectAndInitialisesItOnce) {
    Root* first = Root::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Root::Instance(), first);
    EXPECT_EQ(first->inits, 1);
    // The object name is the full name with an underscore in front.
    EXPECT_EQ(first->objectName(), u"_Zelvat.Root"_s);
    EXPECT_EQ(Root::FullName(), u"Zelvat.Root"_s);
}

TEST(SingletonComponent, InstanceReadFromInsideAnotherInitGetsTheInstanceBeingInitialised) {
    Manager manager;  // part of the scene, not yet woken
    Runtime::WakeAll();
    EXPECT_EQ(Manager::Instance(), &manager);
    EXPECT_EQ(manager.inits, 1);
    EXPECT_EQ(manager.seenByRoot, &manager) << "the root's Init found the manager, not a new one";
    EXPECT_EQ(Root::Instance()->inits, 1);
}

TEST(SingletonComponent, FoundBeforeItsWakeIsEstablishedThereAndItsWakeDoesNothingMore) {
    Manager manager;
    EXPECT_EQ(Manager::Instance(), &manager);
    // Asking for the instance runs Init at once, so the later wake must leave the count at 1.
    EXPECT_EQ(manager.inits, 1);
    Runtime::WakeAll();
    EXPECT_EQ(manager.inits, 1);
}

// The component made first becomes the instance; the second lives on beside it with an Init count
// of 0.
TEST(SingletonComponent, ASecondComponentIsToleratedButNeverInitialised) {
    Manager first;
    Manager second;
    Runtime::WakeAll();
    EXPECT_EQ(Manager::Instance(), &first);
    EXPECT_EQ(second.inits, 0);
}

TEST(SingletonComponent, AfterTheInstanceIsGoneNothingIsCreatedOrLogged) {
    {
        // The manager is destroyed at the end of this block, before the log capture starts, so the
        // capture holds just what the request for the lost instance logs.
        Manager manager;
        Runtime::WakeAll();
    }
    LogCapture log;
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_TRUE(log.Entries().isEmpty());
}

#include "SingletonComponentTest.moc"
