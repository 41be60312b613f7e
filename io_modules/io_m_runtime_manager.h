// The object on the IO-module runtime thread that owns the runtime context: it builds a module
// runtime for each IO module of the project and an instance runtime for each of its instances,
// checks and runs their main scripts, rebuilds them when the project's modules and instances
// change, and handles every request the facade posts. Requests are answered even when handling
// fails, and those never handled answer their fallback as their events go, so no waiting caller
// hangs or meets a broken promise.
#pragma once

#include "io_modules/io_m_object_key.h"
#include "io_modules/io_m_runtime_context.h"

#include "archive/array_change_signal.h"
#include "archive/array_object_change.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class IoModule;
class IoMTriggerData;
class TriggerData;
class TriggerEvent;

class IoMRuntimeManager : public QObject
{
public:
    enum class ScriptKind {
        Instance,
        Module,
    };

    // How long a refresh starts timer handlers: half of the engine's 60 ms tick.
    static constexpr std::int64_t refreshBudgetMicroseconds = 30 * 1000;

    IoMRuntimeManager();
    // Runs the stop sequence when running, then destroys the context (cleanup handlers run).
    ~IoMRuntimeManager() override;

    // On the runtime thread, before any event: builds the context and loads every module.
    void initialise(const QString& modulesFolder, const QString& sslCertificatePath,
                    const QString& sslKeyPath);

    bool event(QEvent* event) override;

    // Any thread: keeps the change of array 40 or 41 for the next apply.
    void recordChange(const Archive::ArrayChangeSignal& signal);
    // Any thread: the runtime is stopping. From here on every request, queued or still to come,
    // is dropped and answered with its fallback instead of run (a heartbeat is still answered);
    // the manager logs how many it dropped, in one line, as it goes.
    void beginClosing();
    // Any thread.
    void setModulesFolder(const QString& folder);
    QString modulesFolder() const;

    // Runtime thread.
    void startRuntimes();
    void stopRuntimes();
    void netUp(bool flag);
    void netDown(bool flag);
    void timeChange();
    void refresh(std::int64_t engineTime);
    void applyPendingChanges();
    QString describe(const IoMObjectKey& key) const;
    QStringList listIssues(const IoMObjectKey& key) const;
    void createModuleRuntime(std::uint32_t moduleId);
    void destroyModuleRuntime(std::uint32_t moduleId);
    void createInstanceRuntime(std::uint32_t instanceId);
    void destroyInstanceRuntime(std::uint32_t instanceId);
    // The requests of the trigger manager, answered directly; an instance without runtime
    // answers false or does nothing.
    bool matchTrigger(std::int32_t instanceId, std::int32_t matchId, const TriggerData& trigger,
                      std::vector<ScriptApi::Variant>& variables);
    void clearMatchData(std::uint32_t instanceId, std::uint16_t typeId, std::int32_t matchId);
    bool testCondition(const IoMTriggerData& condition, TriggerEvent& event, bool invert);
    void performAction(const IoMTriggerData& action, const TriggerEvent& event);
    // To the instance whose number the last variable holds.
    void broadcast(const std::vector<ScriptApi::Variant>& variables);
    // Checks the module's instance or module main script: its bytes and whether it is stored
    // scrambled; logs and answers false when the loader refuses it.
    bool checkMainScript(const IoModule& module, ScriptKind kind, lua_State* L, QByteArray& script,
                         bool& scrambled) const;

    bool isLoadedOrStopped() const;
    bool isRunning() const;
    bool isActive() const;

    // Null until initialised; readable from any thread.
    IoMRuntimeContext* context() const { return m_contextView.load(); }

private:
    void handle(QEvent* event);
    // Whether `type` is one of the requests the facade posts.
    static bool isRequest(QEvent::Type type);
    // A request that comes while closing: answered with its fallback as its event goes.
    void drop(QEvent* event);

    mutable std::mutex m_mutex;
    Archive::ArrayObjectChanges m_pendingModuleChanges;
    Archive::ArrayObjectChanges m_pendingInstanceChanges;
    QString m_modulesFolder;
    std::unique_ptr<IoMRuntimeContext> m_context;
    // The context for other threads, published once it is built.
    std::atomic<IoMRuntimeContext*> m_contextView{nullptr};
    std::atomic<bool> m_closing{false};
    // Runtime thread: the requests dropped while closing.
    int m_dropped = 0;
};
