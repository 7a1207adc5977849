/*
 * Loads the speech module as the apps do, has its engine synthesize a short phrase, and checks the
 * failures too. Errors come back as text in the problem string beside an empty clip or a null
 * factory.
 */
#include "platform/device/SpeechModule.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/device/SpeechEngine.h"

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

TEST(SpeechModule, TheAppsFindTheModuleBesideThemAndItsEngineSpeaks) {
    SpeechEngineFactory* factory = SpeechModule::Factory();
    ASSERT_NE(factory, nullptr);
    QString problem;
    const std::unique_ptr<SpeechEngine> engine = factory->CreateEngine(&problem);
    ASSERT_NE(engine, nullptr) << problem.toStdString();
    // Needs an English voice on the machine running the test.
    EXPECT_FALSE(engine->Synthesize(u"Level 7."_s, u"en"_s, &problem).pcm.samples.isEmpty());

    // A voice the system lacks says nothing, and says why.
    const SpeechClip none = engine->Synthesize(u"Level 7."_s, u"no-such-voice"_s, &problem);
    EXPECT_TRUE(none.pcm.samples.isEmpty());
    EXPECT_TRUE(problem.contains(u"no-such-voice"_s)) << problem.toStdString();
}

TEST(SpeechModule, WithoutTheModuleTheProblemNamesWhereItWasLookedFor) {
    QTemporaryDir empty;
    QString problem;
    // The folder is new and empty, so the load must fail and the message must name that path.
    EXPECT_EQ(SpeechModule::LoadFrom(empty.path(), &problem), nullptr);
    EXPECT_TRUE(problem.contains(empty.path())) << problem.toStdString();
}
