// The status values of the project's IO-module instances between the runtime thread, where
// scripts set them, and the main thread, which shows them: the published values and the changes
// since the last refresh, guarded by one mutex. Each refresh posts the gathered changes to the
// application as one IoMStatusChangedEvent. Also the helpers of each instance runtime's own
// status map, which holds exactly the keys its module declares.
#pragma once

#include <QString>

#include <cstdint>
#include <map>
#include <mutex>

class IoMStatusPublisher
{
public:
    using Values = std::map<QString, QString>;
    using StatusMap = std::map<std::uint32_t, Values>;

    // Runtime thread. A value equal to the published one cancels a pending change of the key.
    void setStatus(std::uint32_t instanceId, const QString& key, const QString& value);
    // Runtime thread: posts the pending changes (when any) and publishes them.
    void refresh();
    // Any thread: the published values with the pending ones laid over them.
    StatusMap snapshot() const;

    // Every status key the instance's module declares, with an empty value; empty for an
    // instance or module the project lacks.
    static Values initialStatus(std::uint32_t instanceId);
    static bool hasStatus(const Values& values, const QString& key);
    // Sets the value of a key the map holds; another key changes nothing.
    static void assignStatus(Values& values, const QString& key, const QString& value);
    // The value, or an empty string for a key the map lacks.
    static const QString& statusValue(const Values& values, const QString& key);

private:
    StatusMap m_pending;
    StatusMap m_current;
    mutable std::mutex m_lock;
};
