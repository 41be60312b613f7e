#include "zelkor_core/preferences.h"

#include "zelkor_core/versioned_settings.h"

Preferences::Preferences(const SoftwareVersion& version, QObject* parent)
    : QObject(parent), m_settings(std::make_unique<VersionedSettings>(version))
{
}

Preferences::Preferences(const QString& organisation, const QString& application,
                         const SoftwareVersion& version, QObject* parent)
    : QObject(parent),
      m_settings(std::make_unique<VersionedSettings>(organisation, application, version))
{
}

Preferences::~Preferences() = default;

void Preferences::registerPreference(uint id, const QString& key, const QVariant& defaultValue)
{
    registerPreference(id, key, defaultValue, defaultValue.userType());
}

void Preferences::registerPreference(uint id, const QString& key, const QVariant& defaultValue,
                                     int storageType)
{
    Entry& entry = m_entries[id];
    entry = Entry();
    entry.key = key;
    entry.defaultValue = defaultValue;
    entry.valueType = defaultValue.userType();
    entry.storageType = storageType;
    entry.value = loadValue(id, defaultValue);
}

QVariant Preferences::value(uint id) const
{
    auto found = m_entries.find(id);
    return found == m_entries.end() ? QVariant() : found->second.value;
}

void Preferences::setValue(uint id, const QVariant& value)
{
    auto found = m_entries.find(id);
    if (found == m_entries.end() || found->second.value == value)
        return;
    storeValue(id, value);
    found->second.value = value;
    found->second.valueType = value.userType();
    emit valueChanged(id, value);
}

void Preferences::resetToDefault(uint id)
{
    auto found = m_entries.find(id);
    if (found != m_entries.end())
        setValue(id, QVariant(found->second.defaultValue));
}

void Preferences::setEnabled(uint id, bool enabled)
{
    if (!enabled)
        Zelkor::setBit(m_disabled, id, true);
    else if (!Zelkor::clearBit(m_disabled, id))
        return;
    emit enabledChanged(id, enabled);
}

bool Preferences::isEnabled(uint id) const
{
    return !Zelkor::testBit(m_disabled, id);
}

std::optional<QVariant> Preferences::unregisteredValue(const QString& key,
                                                       const QVariant& defaultValue)
{
    if (isRegisteredKey(key))
        return std::nullopt;
    return m_settings->value(key, defaultValue, true);
}

bool Preferences::removeUnregistered(const QString& key)
{
    if (isRegisteredKey(key))
        return false;
    m_settings->remove(key, true);
    return true;
}

void Preferences::storeValue(uint id, const QVariant& value)
{
    auto found = m_entries.find(id);
    if (found == m_entries.end())
        return;
    const Entry& entry = found->second;
    QVariant stored = value;
    if (stored.userType() != entry.storageType)
        stored.convert(entry.storageType);
    m_settings->setValue(entry.key, stored);
}

QVariant Preferences::loadValue(uint id, const QVariant& defaultValue)
{
    auto found = m_entries.find(id);
    if (found == m_entries.end())
        return defaultValue;
    QVariant loaded = m_settings->value(found->second.key, defaultValue, true);
    if (loaded.userType() != found->second.valueType)
        loaded.convert(found->second.valueType);
    return loaded;
}

bool Preferences::isRegisteredKey(const QString& key) const
{
    for (const auto& [id, entry] : m_entries) {
        if (entry.key == key)
            return true;
    }
    return false;
}
