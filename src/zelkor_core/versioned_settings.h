// Settings store wrapper that keeps every key inside a group named after the application version
// that wrote it ("2.0.3/File/RecentFile1"). A value missing in the own group is taken from older
// version groups, newest first, and copied forward; older groups are never changed by reads.
// Used by the recent files, the preferences and the file dialogs.
#pragma once

#include "zelkor_core/software_version.h"

#include <QObject>
#include <QSettings>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <map>

class VersionedSettings : public QObject
{
    Q_OBJECT
public:
    // How childKeys looks at older versions.
    enum ChildKeysMode { OwnVersionOnly = 0, OlderWhenNoneFound = 1, AllVersionsMerged = 2 };

    VersionedSettings(const SoftwareVersion& version, QObject* parent = nullptr);
    VersionedSettings(const QString& organisation, const QString& application,
                      const SoftwareVersion& version, QObject* parent = nullptr);

    // The process-wide instance over the default store with the application's own version.
    // Created on first use (main thread only) and never destroyed.
    static VersionedSettings* instance();

    QString versionedKey(const QString& key, const QString& versionGroup = QString()) const;
    void setValue(const QString& key, const QVariant& value);
    QVariant value(const QString& key, const QVariant& defaultValue = QVariant(),
                   bool inherit = true);
    void remove(const QString& key, bool allVersions);
    void removeGroup(const QString& group, bool allVersions);
    QVariantList valueList(const QString& key, int maximum, bool inherit = true);
    void prependToList(const QString& key, const QVariant& value, int maximum);
    QStringList childKeys(const QString& group, int mode);
    QStringList childKeys(const QString& group, bool allVersions);
    void clearOnNextStartup();

    const SoftwareVersion& version() const { return version_; }
    const QString& versionString() const { return versionString_; }
    // The older version groups found at construction, newest first.
    QList<SoftwareVersion> olderVersions() const;
    // The underlying store, for callers that need QSettings directly (sync, status).
    QSettings& settings() { return settings_; }

private:
    struct OlderVersion
    {
        QString versionString;
        bool inheritsOlderVersions = true;
    };
    using NewestFirst = std::greater<SoftwareVersion>;

    void startUp();
    void collectOlderVersions();
    void clearIfAsked();
    QStringList groupChildKeys(const QString& versionGroup, const QString& group);

    QSettings settings_;
    SoftwareVersion version_;
    QString versionString_;
    std::map<SoftwareVersion, OlderVersion, NewestFirst> olderVersions_;
};
