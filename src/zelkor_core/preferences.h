// User preferences registered under small ids with a settings key and a default. Values are read
// from the versioned settings store once, at registration, and each real change is written
// through at once. The application derives its own preferences and registers its keys there.
#pragma once

#include "zelkor_core/containers/bitvector.h"
#include "zelkor_core/software_version.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <map>
#include <memory>
#include <optional>

class VersionedSettings;

class Preferences : public QObject
{
    Q_OBJECT
public:
    // Over the application's default settings store.
    explicit Preferences(const SoftwareVersion& version, QObject* parent = nullptr);
    // Over the store of that organisation and application.
    Preferences(const QString& organisation, const QString& application,
                const SoftwareVersion& version, QObject* parent = nullptr);
    ~Preferences() override;

    // The value is stored in the default's own type.
    void registerPreference(uint id, const QString& key, const QVariant& defaultValue);
    // Creates or replaces the entry of id and loads its value; writes nothing except the forward
    // copy of a value that only an older version had. No signal.
    void registerPreference(uint id, const QString& key, const QVariant& defaultValue,
                            int storageType);

    // Invalid for an id never registered.
    QVariant value(uint id) const;
    // Writes and signals only a real change; an id never registered is ignored.
    void setValue(uint id, const QVariant& value);
    void resetToDefault(uint id);

    void setEnabled(uint id, bool enabled);
    bool isEnabled(uint id) const;

    // Settings keys that are not preferences: empty when a preference uses the key.
    std::optional<QVariant> unregisteredValue(const QString& key, const QVariant& defaultValue);
    // Removes the key in all versions unless a preference uses it.
    bool removeUnregistered(const QString& key);

signals:
    void valueChanged(uint id, QVariant value);
    void enabledChanged(uint id, bool enabled);

protected:
    // Writes a value to the store, converted to the entry's storage type.
    virtual void storeValue(uint id, const QVariant& value);
    // Reads the entry's value back, converted to the entry's value type.
    virtual QVariant loadValue(uint id, const QVariant& defaultValue);

    VersionedSettings& settings() { return *m_settings; }

private:
    struct Entry
    {
        QString key;
        QVariant value;
        QVariant defaultValue;
        int valueType = QMetaType::UnknownType;
        int storageType = QMetaType::UnknownType;
    };

    bool isRegisteredKey(const QString& key) const;

    std::map<uint, Entry> m_entries;
    bitvector m_disabled;
    std::unique_ptr<VersionedSettings> m_settings;
};
