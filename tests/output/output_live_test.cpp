// Live output's receiver and its events: frames and DALI commands posted from the engine's side
// (a real second thread where it matters) reach a recording receiver on the main thread, in
// order, each frame owned by exactly one side.
#include "output/dali_output_event.h"
#include "output/dmx_output_event.h"
#include "output/output_live.h"

#include "dali_universe_database.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <iterator>
#include <set>
#include <thread>
#include <vector>

// Records what live output delivers, and on which thread.
class LiveOutputRecorder : public QObject
{
public:
    struct Frame
    {
        std::uint32_t controllerId;
        std::uint16_t sequence;
        const LiveOutputFrame* frame;
        QThread* thread;
    };

    bool event(QEvent* event) override
    {
        if (event->type() == OutputLive::DmxOutputEvent::type()) {
            const auto* dmx = static_cast<OutputLive::DmxOutputEvent*>(event);
            const auto& bytes = dmx->frame().bytes();
            frames.push_back({dmx->controllerId(), std::uint16_t((bytes[68] << 8) | bytes[69]),
                              &dmx->frame(), QThread::currentThread()});
            return true;
        }
        if (event->type() == OutputLive::DaliOutputEvent::type()) {
            commands.push_back(static_cast<OutputLive::DaliOutputEvent*>(event)->command());
            return true;
        }
        return QObject::event(event);
    }

    std::vector<Frame> frames;
    std::vector<DaliMacro> commands;
};

namespace {

std::unique_ptr<LiveOutputFrame> numberedFrame(std::uint16_t sequence)
{
    auto frame = std::make_unique<LiveOutputFrame>();
    frame->reset(OutputDriverType::Dmx, true);
    const std::uint8_t channels[] = {std::uint8_t(sequence >> 8), std::uint8_t(sequence)};
    frame->setChannels(channels, 2);
    return frame;
}

DaliMacro levelCommand(std::uint8_t interface, std::uint8_t address)
{
    DaliMacro command;
    command.setInterface(interface);
    command.setAddress(address);
    command.setKind(DaliMacro::DirectLevel);
    command.setLevel(200);
    return command;
}

void deliverPostedEvents()
{
    QCoreApplication::sendPostedEvents();
}

} // namespace

class OutputLiveTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        OutputLive::setReceiver(nullptr);
        QCoreApplication::removePostedEvents(&recorder);
    }

    LiveOutputRecorder recorder;
};

TEST(OutputLiveEventsTest, EventTypesAreRegisteredOnce)
{
    const QEvent::Type dmx = OutputLive::DmxOutputEvent::type();
    const QEvent::Type dali = OutputLive::DaliOutputEvent::type();
    EXPECT_EQ(OutputLive::DmxOutputEvent::type(), dmx);
    EXPECT_EQ(OutputLive::DaliOutputEvent::type(), dali);
    EXPECT_NE(dmx, dali);
    EXPECT_GE(int(dmx), int(QEvent::User));
    EXPECT_GE(int(dali), int(QEvent::User));
    // A new DALI event holds a cleared command.
    EXPECT_EQ(OutputLive::DaliOutputEvent().command(), DaliMacro());
}

TEST_F(OutputLiveTest, WithoutReceiverTheFrameStaysWithTheCaller)
{
    ASSERT_FALSE(OutputLive::isActive());
    std::unique_ptr<LiveOutputFrame> frame = numberedFrame(1);
    const LiveOutputFrame* held = frame.get();
    EXPECT_FALSE(OutputLive::postDmxOutput(3, frame));
    EXPECT_EQ(frame.get(), held);
    EXPECT_FALSE(OutputLive::postDaliOutput(levelCommand(0, 0x41)));
    deliverPostedEvents();
    EXPECT_TRUE(recorder.frames.empty());
    EXPECT_TRUE(recorder.commands.empty());
}

TEST_F(OutputLiveTest, PostedFrameTravelsWithItsEvent)
{
    EXPECT_EQ(OutputLive::setReceiver(&recorder), nullptr);
    EXPECT_TRUE(OutputLive::isActive());
    std::unique_ptr<LiveOutputFrame> frame = numberedFrame(0x0102);
    const LiveOutputFrame* posted = frame.get();
    ASSERT_TRUE(OutputLive::postDmxOutput(7, frame));
    EXPECT_FALSE(frame);
    EXPECT_TRUE(recorder.frames.empty()); // queued, not delivered directly
    deliverPostedEvents();
    ASSERT_EQ(recorder.frames.size(), 1u);
    EXPECT_EQ(recorder.frames[0].controllerId, 7u);
    EXPECT_EQ(recorder.frames[0].sequence, 0x0102);
    EXPECT_EQ(recorder.frames[0].frame, posted);

    // Once cleared, nothing more is posted.
    EXPECT_EQ(OutputLive::setReceiver(nullptr), &recorder);
    EXPECT_FALSE(OutputLive::isActive());
    std::unique_ptr<LiveOutputFrame> late = numberedFrame(2);
    EXPECT_FALSE(OutputLive::postDmxOutput(7, late));
    EXPECT_TRUE(late);
    deliverPostedEvents();
    EXPECT_EQ(recorder.frames.size(), 1u);
}

TEST_F(OutputLiveTest, FramesFromAWorkerArriveInOrderOnTheMainThread)
{
    OutputLive::setReceiver(&recorder);
    constexpr std::uint16_t count = 500;
    std::thread worker([] {
        for (std::uint16_t i = 0; i < count; ++i) {
            std::unique_ptr<LiveOutputFrame> frame = numberedFrame(i);
            OutputLive::postDmxOutput(i % 3, frame);
        }
    });
    worker.join();
    deliverPostedEvents();
    ASSERT_EQ(recorder.frames.size(), std::size_t(count));
    for (std::uint16_t i = 0; i < count; ++i) {
        EXPECT_EQ(recorder.frames[i].sequence, i);
        EXPECT_EQ(recorder.frames[i].controllerId, i % 3u);
        EXPECT_EQ(recorder.frames[i].thread, QCoreApplication::instance()->thread());
    }
}

TEST_F(OutputLiveTest, ClearingWhileAWorkerPostsGivesEachFrameOneOwner)
{
    OutputLive::setReceiver(&recorder);
    // The worker posts until it has seen a few refusals after the clear (bounded in count).
    constexpr int limit = 100000;
    std::atomic<int> attempts{0};
    int posted = 0;
    int kept = 0;
    int misplaced = 0;
    std::thread worker([&] {
        for (int i = 0; i < limit && kept < 50; ++i) {
            std::unique_ptr<LiveOutputFrame> frame = numberedFrame(std::uint16_t(i));
            const bool accepted = OutputLive::postDmxOutput(1, frame);
            // A posted frame has left the caller; a refused one is still here.
            misplaced += accepted == bool(frame) ? 1 : 0;
            (accepted ? posted : kept) += 1;
            attempts.store(i + 1);
        }
    });
    for (int spin = 0; spin < 100000000 && attempts.load() < 500; ++spin)
        std::this_thread::yield();
    OutputLive::setReceiver(nullptr);
    worker.join();
    deliverPostedEvents();
    EXPECT_EQ(misplaced, 0);
    EXPECT_EQ(posted + kept, attempts.load());
    EXPECT_GE(posted, 500);
    EXPECT_EQ(kept, 50);
    // Every posted frame arrived once, and only those.
    EXPECT_EQ(recorder.frames.size(), std::size_t(posted));
    std::set<const LiveOutputFrame*> distinct;
    for (const auto& frame : recorder.frames)
        distinct.insert(frame.frame);
    EXPECT_EQ(distinct.size(), recorder.frames.size());
}

TEST_F(OutputLiveTest, NothingArrivesAfterTheClearAndThePurge)
{
    // Ending live output clears the receiver and then drops what is queued for it; a post that
    // read the receiver just before the clear must not land after that purge.
    std::atomic<bool> running{true};
    std::thread worker([&] {
        std::uint16_t i = 0;
        while (running.load()) {
            std::unique_ptr<LiveOutputFrame> frame = numberedFrame(i++);
            OutputLive::postDmxOutput(1, frame);
            OutputLive::postDaliOutput(levelCommand(0, 0x41));
        }
    });
    std::size_t late = 0;
    for (int round = 0; round < 3000; ++round) {
        OutputLive::setReceiver(&recorder);
        std::this_thread::yield();
        ASSERT_EQ(OutputLive::setReceiver(nullptr), &recorder);
        QCoreApplication::removePostedEvents(&recorder, OutputLive::DmxOutputEvent::type());
        QCoreApplication::removePostedEvents(&recorder, OutputLive::DaliOutputEvent::type());
        std::this_thread::yield();
        deliverPostedEvents();
        late += recorder.frames.size() + recorder.commands.size();
        recorder.frames.clear();
        recorder.commands.clear();
    }
    running.store(false);
    worker.join();
    deliverPostedEvents();
    late += recorder.frames.size() + recorder.commands.size();
    EXPECT_EQ(late, 0u);
}

TEST_F(OutputLiveTest, DaliCommandsAndHowTheReceiverAddressesThem)
{
    OutputLive::setReceiver(&recorder);
    const struct
    {
        std::uint8_t address;
        int kind;
        int number;
    } cases[] = {{0x25, 0, 37}, {0x00, 0, 0},  {0x3F, 0, 63}, {0x65, 1, 37}, {0x40, 1, 0},
                 {0x85, 2, 5},  {0xBF, 2, 63}, {0xC0, 3, 0},  {0xFF, 3, 0}};
    for (const auto& c : cases)
        ASSERT_TRUE(OutputLive::postDaliOutput(levelCommand(3, c.address)));
    deliverPostedEvents();
    ASSERT_EQ(recorder.commands.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const OutputLive::DaliOutputEvent event(recorder.commands[i]);
        EXPECT_EQ(recorder.commands[i], levelCommand(3, cases[i].address));
        EXPECT_EQ(event.interfaceId(), 3);
        EXPECT_EQ(event.addressKind(), cases[i].kind) << int(cases[i].address);
        if (cases[i].kind != 0)
            EXPECT_EQ(event.addressNumber(), cases[i].number) << int(cases[i].address);
    }
}

class OutputLiveDaliOfferTest : public DaliUniverseDatabaseTest
{
protected:
    void SetUp() override
    {
        DaliUniverseDatabaseTest::SetUp();
        addDaliUniverse(9);
    }
    void TearDown() override
    {
        OutputLive::setReceiver(nullptr);
        QCoreApplication::removePostedEvents(&recorder);
        DaliUniverseDatabaseTest::TearDown();
    }

    LiveOutputRecorder recorder;
};

TEST_F(OutputLiveDaliOfferTest, SendersOfferCommandsOnlyWhileLive)
{
    EXPECT_FALSE(OutputLive::offerDaliOutput(levelCommand(9, 0x45)));
    OutputLive::setReceiver(&recorder);
    // The mask is full: every address of every interface may be driven.
    EXPECT_TRUE(OutputLive::offerDaliOutput(levelCommand(9, 0x45)));
    EXPECT_TRUE(OutputLive::offerDaliOutput(levelCommand(2, 0xBF)));
    deliverPostedEvents();
    ASSERT_EQ(recorder.commands.size(), 2u);
    EXPECT_EQ(recorder.commands[0].address(), 0x45);
    EXPECT_EQ(recorder.commands[1].interface(), 2);
}
