// The engine's construction and destruction with recorders in every service slot and the real
// members otherwise.
#include "appengine/tovik_app_engine.h"

#include "appengine/tovik_state_machine.h"
#include "zelkor_core/zelkor_state.h"

#include "recording_engine_service.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// Keeps the engine's folders and settings inside a temporary home.
class EngineHome
{
public:
    EngineHome()
    {
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (m_home.path() + QStringLiteral("/config")).toUtf8());
        qputenv("XDG_DATA_HOME", (m_home.path() + QStringLiteral("/data")).toUtf8());
    }

private:
    QTemporaryDir m_home;
};

class TovikAppEngineTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { home = new EngineHome; }
    static void TearDownTestSuite()
    {
        delete home;
        home = nullptr;
    }
    void TearDown() override { EngineServiceFactories::clearAll(); }

    std::vector<std::string> entries(const std::string& call) const
    {
        std::vector<std::string> found;
        const std::string infix = ":" + call + ":";
        for (const std::string& entry : log)
            if (entry.find(infix) != std::string::npos)
                found.push_back(entry);
        return found;
    }

    static EngineHome* home;
    EngineCallLog log;
};

EngineHome* TovikAppEngineTest::home = nullptr;

TEST_F(TovikAppEngineTest, CreatesTheServicesInTableOrderWithTheRuntimesBeforeTheMainWindow)
{
    registerRecorders(log, allServiceMembers());
    {
        TovikAppEngine engine(nullptr, nullptr);
        std::vector<std::string> expected;
        const std::vector<int> tableMembers = {
            2,  3,  4,  6,  7,  8,  10, 16, 17, 19, 20, 22, 23, 24, 25,  28,  29,  30, 31, 32,
            34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48,  49,  51,  52, 53, 54,
            55, 56, 57, 59, 60, 61, 62, 63, 64, 65, 66, 68, 69, 70, 73,  74,  75,  77, 78, 79,
            80, 83, 84, 85, 86, 87, 88, 89, 90, 91, 92, 94, 95, 97, 128, 129, 130, 98};
        for (int member : tableMembers)
            expected.push_back(std::to_string(member) + ":created:");
        EXPECT_EQ(entries("created"), expected);
        EXPECT_NE(engine.service(98), nullptr);
        EXPECT_EQ(engine.service(1), nullptr);
    }
}

TEST_F(TovikAppEngineTest, StateMachineIsInItsInitialStateRightAfterTheConstructor)
{
    TovikAppEngine engine(nullptr, nullptr);
    EXPECT_TRUE(engine.stateMachine().isRunning());
    EXPECT_TRUE(engine.stateMachine().projectClosed()->active());
    EXPECT_EQ(engine.stateMachine().configuration().size(), 1);
}

} // namespace
