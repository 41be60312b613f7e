// A project database with controllers, universes and power supplies for the output drivers,
// and a receiver that keeps a copy of every frame the drivers post.
#pragma once

#include "output/dmx_output_event.h"
#include "output/output_live.h"

#include "model/controller.h"
#include "model/kinet_power_supply.h"
#include "model/universe.h"

#include "support/kind_table_database.h"

#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <QCoreApplication>
#include <QObject>

#include <array>
#include <vector>

class DriverFrameRecorder : public QObject
{
public:
    struct Frame
    {
        std::uint32_t controllerId;
        std::array<std::uint8_t, LiveOutputFrame::frameSize> bytes;

        std::uint16_t word(std::size_t at) const
        {
            return std::uint16_t((bytes[at] << 8) | bytes[at + 1]);
        }
    };

    bool event(QEvent* event) override
    {
        if (event->type() != OutputLive::DmxOutputEvent::type())
            return QObject::event(event);
        const auto* dmx = static_cast<OutputLive::DmxOutputEvent*>(event);
        frames.push_back({dmx->controllerId(), dmx->frame().bytes()});
        return true;
    }

    std::vector<Frame> frames;
};

class OutputDriverDatabaseTest : public KindTableDatabaseTest
{
protected:
    void SetUp() override
    {
        KindTableDatabaseTest::SetUp();
        OutputLive::setReceiver(&recorder);
    }
    void TearDown() override
    {
        OutputLive::setReceiver(nullptr);
        QCoreApplication::sendPostedEvents();
        KindTableDatabaseTest::TearDown();
    }

    template <class T> Archive::ObjectId add(Archive::ObjectPtr<T> object)
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        edit([&] { Archive::addObject(getArrayIdForType<T>(), id, object); });
        return id;
    }

    // A controller of kind 1 (it has a refresh rate) at the given rate.
    std::int32_t addController(std::uint8_t refreshRate)
    {
        auto controller = Archive::ObjectPtr<Controller>::create();
        controller->setKind(1);
        controller->setDmxRefreshRate(refreshRate);
        return std::int32_t(add(controller));
    }

    void setRefreshRate(std::int32_t controllerId, std::uint8_t rate)
    {
        edit([&] {
            Archive::ObjectPtr<Controller>::edit(Archive::ObjectId(controllerId))
                ->setDmxRefreshRate(rate);
        });
    }

    const Universe& addUniverse(std::int32_t controllerId, const UniverseAddress& address)
    {
        const Archive::ObjectId id =
            add(Archive::ObjectPtr<Universe>::create(std::uint32_t(controllerId), address));
        universes.push_back(Archive::ConstObjectPtr<Universe>::find(id));
        return *universes.back();
    }

    Archive::ObjectId addSupply(std::uint8_t protocolVersion, bool chromasic, std::uint32_t ip)
    {
        return add(Archive::ObjectPtr<KinetPowerSupply>::create(
            KinetPowerSupplyType(QStringLiteral("PDS"), 16, protocolVersion, chromasic), ip));
    }

    // The frames posted since the last call.
    std::vector<DriverFrameRecorder::Frame> takeFrames()
    {
        QCoreApplication::sendPostedEvents();
        std::vector<DriverFrameRecorder::Frame> frames;
        frames.swap(recorder.frames);
        return frames;
    }

    DriverFrameRecorder recorder;
    std::vector<Archive::ConstObjectPtr<Universe>> universes;
};
