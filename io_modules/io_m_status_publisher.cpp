#include "io_modules/io_m_status_publisher.h"

#include "io_modules/io_m_status_changed_event.h"
#include "model/io_m_instance.h"
#include "model/io_module.h"

#include "archive/const_object_ptr.h"

#include <QCoreApplication>

void IoMStatusPublisher::setStatus(std::uint32_t instanceId, const QString& key,
                                   const QString& value)
{
    std::lock_guard<std::mutex> lock(m_lock);
    QString& published = m_current[instanceId][key];
    if (published == value) {
        const auto pending = m_pending.find(instanceId);
        if (pending == m_pending.end())
            return;
        pending->second.erase(key);
        if (pending->second.empty())
            m_pending.erase(pending);
        return;
    }
    m_pending[instanceId][key] = value;
}

void IoMStatusPublisher::refresh()
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_pending.empty())
        return;
    if (QCoreApplication* application = QCoreApplication::instance())
        QCoreApplication::postEvent(application, new IoMStatusChangedEvent(m_pending),
                                    Qt::NormalEventPriority);
    for (const auto& instance : m_pending)
        for (const auto& entry : instance.second)
            m_current[instance.first][entry.first] = entry.second;
    m_pending.clear();
}

IoMStatusPublisher::StatusMap IoMStatusPublisher::snapshot() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    StatusMap result = m_current;
    for (const auto& instance : m_pending)
        for (const auto& entry : instance.second)
            result[instance.first][entry.first] = entry.second;
    return result;
}

IoMStatusPublisher::Values IoMStatusPublisher::initialStatus(std::uint32_t instanceId)
{
    Values values;
    const auto instance = Archive::ConstObjectPtr<IoMInstance>::find(instanceId);
    if (!instance)
        return values;
    const auto module = Archive::ConstObjectPtr<IoModule>::find(instance->moduleId());
    if (!module)
        return values;
    for (const auto& variable : module->configuration().instanceStatusVariables())
        values[variable.key()];
    return values;
}

bool IoMStatusPublisher::hasStatus(const Values& values, const QString& key)
{
    return values.count(key) != 0;
}

void IoMStatusPublisher::assignStatus(Values& values, const QString& key, const QString& value)
{
    const auto found = values.find(key);
    if (found != values.end())
        found->second = value;
}

const QString& IoMStatusPublisher::statusValue(const Values& values, const QString& key)
{
    static const QString empty;
    const auto found = values.find(key);
    return found == values.end() ? empty : found->second;
}
