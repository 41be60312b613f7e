// The output drivers' pass on the engine thread: 80 universes of one kind each tick (about 1,300
// frames a second at the 60 ms tick), every channel bound to a play element's byte, each frame
// built and posted to a receiver. Beside it, the floor: a plain copy of the same 512 channel
// bytes into a frame and its post. Counters give the cost per frame.
#include "output/output_drivers.h"
#include "output/dmx_output_event.h"
#include "output/output_live.h"
#include "output/universe_based_output_driver.h"

#include "model/controller.h"
#include "model/kinet_power_supply.h"
#include "model/universe.h"
#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"

#include "archive/const_object_ptr.h"
#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"
#include "support/main_loop_pass.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <climits>
#include <vector>

namespace {

constexpr int benchUniverses = 80;

// Accepts every universe frame and drops it.
class DroppingFrameReceiver : public QObject
{
public:
    bool event(QEvent* event) override
    {
        return event->type() == OutputLive::DmxOutputEvent::type() || QObject::event(event);
    }
};

// A project with one controller, 80 universes of a kind (and the power supplies KiNET needs),
// and the kind's driver holding them with every channel bound.
class DriverProject
{
public:
    explicit DriverProject(OutputDriverType kind)
        : m_id(Archive::Database::create(makePendaxKindRecord(INT_MAX, INT_MAX),
                                         projectKindTable().data())),
          m_values(512, 0)
    {
        Archive::Database::setDefaultId(m_id);
        for (std::size_t i = 0; i < m_values.size(); ++i)
            m_values[i] = std::uint8_t(i);
        Archive::EditTransaction transaction(m_id);
        Archive::ObjectId controller = Archive::INVALID_OBJECT;
        auto made = Archive::ObjectPtr<Controller>::create();
        made->setKind(1);
        Archive::addObject(getArrayIdForType<Controller>(), controller, made);
        std::vector<Archive::ObjectPtr<Universe>> universes;
        for (int i = 0; i < benchUniverses; ++i) {
            UniverseAddress address(kind, std::uint32_t(i));
            if (kind == OutputDriverType::Kinet) {
                Archive::ObjectId supply = Archive::INVALID_OBJECT;
                Archive::addObject(getArrayIdForType<KinetPowerSupply>(), supply,
                                   Archive::ObjectPtr<KinetPowerSupply>::create(
                                       KinetPowerSupplyType(QStringLiteral("PDS"), 16, 1, false),
                                       0x0A000000u + std::uint32_t(i)));
                address = UniverseAddress(kind, supply, 1);
            } else if (kind == OutputDriverType::FqwDmx) {
                address = UniverseAddress(kind, 1, std::uint16_t(i));
            }
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            auto universe = Archive::ObjectPtr<Universe>::create(controller, address);
            Archive::addObject(getArrayIdForType<Universe>(), id, universe);
            universes.push_back(universe);
        }
        transaction.commit();
        m_driver = OutputDrivers::make(std::uint16_t(kind), std::int32_t(controller), false);
        for (const auto& universe : universes) {
            const Universe& held = *Archive::ConstObjectPtr<Universe>::find(universe->id);
            m_driver->addUniverse(held, false);
            OutputChannel* first = nullptr;
            OutputChannel* end = nullptr;
            m_driver->channelRecords(held, first, end);
            for (std::size_t i = 0; first + i != end; ++i)
                first[i].bindAddress(&m_values[i % m_values.size()]);
        }
    }
    ~DriverProject()
    {
        m_driver.reset();
        Archive::Database::destroy(m_id);
        Archive::Database::setDefaultId(-1);
    }

    OutputDriver& driver() { return *m_driver; }
    const std::vector<std::uint8_t>& values() const { return m_values; }

private:
    int m_id;
    std::vector<std::uint8_t> m_values;
    std::unique_ptr<OutputDriver> m_driver;
};

void BM_DriverOutputPass(benchmark::State& state)
{
    const auto kind = static_cast<OutputDriverType>(state.range(0));
    DriverProject project(kind);
    DroppingFrameReceiver receiver;
    OutputLive::setReceiver(&receiver);
    for (auto _ : state) {
        project.driver().output();
        BenchMainLoop::deliverPostedEvents();
    }
    OutputLive::setReceiver(nullptr);
    QCoreApplication::sendPostedEvents(&receiver);
    state.counters["frame"] =
        benchmark::Counter(double(state.iterations()) * benchUniverses,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DriverOutputPass)->ArgName("kind")->Arg(1)->Arg(4)->Arg(8)->Arg(16)->Arg(64)->Arg(128);

void BM_PlainFrameCopy(benchmark::State& state)
{
    DroppingFrameReceiver receiver;
    OutputLive::setReceiver(&receiver);
    std::vector<std::uint8_t> values(512);
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = std::uint8_t(i);
    for (auto _ : state) {
        for (int i = 0; i < benchUniverses; ++i) {
            auto frame = std::make_unique<LiveOutputFrame>();
            frame->reset(OutputDriverType::ArtNet, true);
            frame->setChannels(values.data(), values.size());
            OutputLive::postDmxOutput(1, frame);
        }
        BenchMainLoop::deliverPostedEvents();
    }
    OutputLive::setReceiver(nullptr);
    QCoreApplication::sendPostedEvents(&receiver);
    state.counters["frame"] =
        benchmark::Counter(double(state.iterations()) * benchUniverses,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlainFrameCopy);

} // namespace
