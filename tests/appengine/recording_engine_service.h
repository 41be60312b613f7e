// An engine service for tests: every call it receives is appended to a shared log as
// "<member>:<call>:<step-or-row>" ("28:attach:0", "61:onArrayChange:13", "98:retranslate:"),
// so that a test sees the order of the calls across all services.
#pragma once

#include "appengine/engine_service.h"
#include "appengine/engine_service_factories.h"

#include <QObject>

#include <memory>
#include <string>
#include <vector>

using EngineCallLog = std::vector<std::string>;

class RecordingEngineService : public EngineService
{
public:
    RecordingEngineService(int member, EngineCallLog& log) : m_member(member), m_log(log) {}
    ~RecordingEngineService() override { record("destroyed"); }

    int member() const { return m_member; }

    void attach(int step, const EngineProjectContext& context) override
    {
        lastContext = context;
        record("attach", std::to_string(step));
    }
    void detach(int step) override { record("detach", std::to_string(step)); }
    void setProjectFolder(const QString& folder) override
    {
        record("setProjectFolder", folder.toStdString());
    }
    void onObjectChange(int watchRow, const Archive::ObjectChangeSignal&) override
    {
        record("onObjectChange", std::to_string(watchRow));
    }
    void onArrayChange(int watchRow, const EngineArrayChange&) override
    {
        record("onArrayChange", std::to_string(watchRow));
    }
    void afterArchiveEdit() override { record("afterArchiveEdit"); }
    void onSelectionChanged(const IdChangeSet&, const IdChangeSet&) override
    {
        record("onSelectionChanged");
    }
    void onPostedEvent(QEvent&) override { record("onPostedEvent"); }
    bool filterEvent(QObject*, QEvent*) override
    {
        record("filterEvent");
        return consumesEvents;
    }
    void retranslate() override { record("retranslate"); }
    void refreshThemeIcons() override { record("refreshThemeIcons"); }
    QObject* object() override { return qobject.get(); }

    // What filterEvent answers.
    bool consumesEvents = false;
    // The object handed out by object(); none unless a test sets one.
    std::unique_ptr<QObject> qobject;
    EngineProjectContext lastContext;

protected:
    void record(const char* call, const std::string& detail = std::string())
    {
        m_log.push_back(std::to_string(m_member) + ":" + call + ":" + detail);
    }

private:
    int m_member;
    EngineCallLog& m_log;
};

// Registers a recorder for each member; each records its creation as "<member>:created:".
inline void registerRecorders(EngineCallLog& log, const std::vector<int>& members)
{
    for (int member : members) {
        EngineServiceFactories::set(member, [member, &log](TovikAppEngine&) {
            log.push_back(std::to_string(member) + ":created:");
            return std::make_unique<RecordingEngineService>(member, log);
        });
    }
}

// Every service member and runtime slot, in number order.
inline std::vector<int> allServiceMembers()
{
    std::vector<int> members;
    for (int member = 0; member <= EngineServiceFactories::IoModuleRuntime; ++member)
        if (EngineServiceFactories::isServiceMember(member))
            members.push_back(member);
    return members;
}
