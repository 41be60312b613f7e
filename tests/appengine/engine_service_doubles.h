// Recorders that also provide the interfaces through which the engine builds its members over
// later services: the time cursor (member 75, for the simulation controller), the node services
// (member 28) and the patch view's highlight source (member 61, both for live output).
#pragma once

#include "map_time_cursor.h"
#include "recording_engine_service.h"

#include "output/live_output_node_access.h"
#include "output/live_output_node_watch.h"
#include "output/patch_highlight_source.h"

#include <QObject>
#include <QUuid>

#include <memory>

class CursorRecorder : public RecordingEngineService, public MapTimeCursor
{
public:
    using RecordingEngineService::RecordingEngineService;
};

class NodeControllerRecorder : public RecordingEngineService,
                               public LiveOutputNodeAccess,
                               public LiveOutputNodeWatch
{
public:
    NodeControllerRecorder(int member, EngineCallLog& log) : RecordingEngineService(member, log)
    {
        qobject = std::make_unique<QObject>();
    }
    void sendLiveFrame(const NodeKey&, const LiveOutputFrame&) override {}
    void stopLiveOutput(const NodeKey&) override {}
    bool sendDaliCommand(const NodeKey&, std::array<std::uint8_t, 2>, std::uint8_t,
                         const Dali::BackwardsMessage&, std::uint8_t) override
    {
        return false;
    }
    void addPendingRequest(const NodeKey&, std::uint16_t, int, std::uint8_t, int, std::uint8_t,
                           const QByteArray&, std::uint8_t) override
    {
    }
    void removePendingRequests(const NodeKey&, std::uint16_t, int) override {}
    void setWatchedKey(const NodeKey&) override {}
    bool isLocal() const override { return false; }
    bool isUsable() const override { return false; }
    bool hasBothStatusFlags() const override { return false; }
    QUuid projectUuid() const override { return {}; }
    bool isAuthenticated() const override { return false; }
};

class PatchModelRecorder : public RecordingEngineService, public PatchHighlightSource
{
public:
    using RecordingEngineService::RecordingEngineService;
    std::int32_t currentUniverse() const override { return -1; }
    std::vector<int> selectedRows() const override { return {}; }
    bool rowChannels(int, RowChannels&) const override { return false; }
};
