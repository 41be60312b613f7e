#include "zelkor_core/versioned_settings.h"

#include <QSet>

namespace {

const QString clearKey = QStringLiteral("ClearSettingsOnStartup");
const QString inheritsKey = QStringLiteral("InheritsOlderVersions");

} // namespace

VersionedSettings::VersionedSettings(const SoftwareVersion& version, QObject* parent)
    : QObject(parent), version_(version)
{
    startUp();
}

VersionedSettings::VersionedSettings(const QString& organisation, const QString& application,
                                     const SoftwareVersion& version, QObject* parent)
    : QObject(parent), settings_(organisation, application), version_(version)
{
    startUp();
}

VersionedSettings* VersionedSettings::instance()
{
    // Deliberately leaked: it must outlive every user, including static destructors.
    static VersionedSettings* settings = new VersionedSettings(SoftwareVersion::current());
    return settings;
}

void VersionedSettings::startUp()
{
    if (!version_.isNull()) {
        versionString_ = SoftwareVersion::toString(version_, true);
        collectOlderVersions();
    }
    clearIfAsked();
}

void VersionedSettings::collectOlderVersions()
{
    olderVersions_.clear();
    const QStringList groups = settings_.childGroups();
    for (const QString& name : groups) {
        const SoftwareVersion v = SoftwareVersion::parse(name);
        if (v.isNull() || !(v < version_))
            continue;
        // Lookups go through the re-formatted name; the control key is read where it was found.
        OlderVersion entry;
        entry.versionString = SoftwareVersion::toString(v, true);
        entry.inheritsOlderVersions =
            settings_.value(name + QLatin1Char('/') + inheritsKey, true).toBool();
        olderVersions_.emplace(v, entry);
    }
}

void VersionedSettings::clearIfAsked()
{
    const QVariant clear = settings_.value(versionedKey(clearKey));
    if (!clear.isValid() || !clear.toBool())
        return;
    // The clear removes the whole store, whichever group is open.
    if (!versionString_.isEmpty())
        settings_.beginGroup(versionString_);
    settings_.clear();
    if (!versionString_.isEmpty())
        settings_.endGroup();
    settings_.setValue(versionedKey(clearKey), false);
    settings_.setValue(versionedKey(inheritsKey), false);
}

QList<SoftwareVersion> VersionedSettings::olderVersions() const
{
    QList<SoftwareVersion> list;
    for (const auto& entry : olderVersions_)
        list.append(entry.first);
    return list;
}

QString VersionedSettings::versionedKey(const QString& key, const QString& versionGroup) const
{
    if (!versionGroup.isEmpty())
        return versionGroup + QLatin1Char('/') + key;
    if (!version_.isNull())
        return versionString_ + QLatin1Char('/') + key;
    return key;
}

void VersionedSettings::setValue(const QString& key, const QVariant& value)
{
    settings_.setValue(versionedKey(key), value);
}

QVariant VersionedSettings::value(const QString& key, const QVariant& defaultValue, bool inherit)
{
    QVariant v = settings_.value(versionedKey(key));
    if (inherit && v.isNull()) {
        for (const auto& entry : olderVersions_) {
            const QVariant older = settings_.value(versionedKey(key, entry.second.versionString));
            if (!older.isNull()) {
                setValue(key, older);
                v = older;
                break;
            }
            if (!entry.second.inheritsOlderVersions)
                break;
        }
    }
    return v.isNull() ? defaultValue : v;
}

void VersionedSettings::remove(const QString& key, bool allVersions)
{
    settings_.remove(versionedKey(key));
    if (!allVersions)
        return;
    for (const auto& entry : olderVersions_)
        settings_.remove(versionedKey(key, entry.second.versionString));
}

void VersionedSettings::removeGroup(const QString& group, bool allVersions)
{
    auto removeIn = [this, &group](const QString& path) {
        settings_.beginGroup(path);
        settings_.remove(QString());
        settings_.endGroup();
    };
    removeIn(versionedKey(group));
    if (!allVersions)
        return;
    for (const auto& entry : olderVersions_)
        removeIn(versionedKey(group, entry.second.versionString));
}

QVariantList VersionedSettings::valueList(const QString& key, int maximum, bool inherit)
{
    QVariantList list = settings_.value(versionedKey(key)).toList();
    if (!inherit || list.size() >= maximum)
        return list;
    for (const auto& entry : olderVersions_) {
        const QVariantList older =
            settings_.value(versionedKey(key, entry.second.versionString)).toList();
        for (const QVariant& item : older) {
            if (list.size() >= maximum)
                return list;
            if (!list.contains(item))
                list.append(item);
        }
        if (list.size() >= maximum || !entry.second.inheritsOlderVersions)
            break;
    }
    return list;
}

void VersionedSettings::prependToList(const QString& key, const QVariant& value, int maximum)
{
    QVariantList list = valueList(key, maximum, false);
    const int index = list.indexOf(value);
    if (index >= 0) {
        list.removeAt(index);
    } else {
        // A stored list longer than the maximum (written with a larger one) is trimmed here too,
        // so the list cannot keep growing.
        while (!list.isEmpty() && list.size() >= maximum)
            list.removeLast();
    }
    list.prepend(value);
    setValue(key, list);
}

QStringList VersionedSettings::groupChildKeys(const QString& versionGroup, const QString& group)
{
    settings_.beginGroup(versionedKey(group, versionGroup));
    const QStringList keys = settings_.childKeys();
    settings_.endGroup();
    return keys;
}

QStringList VersionedSettings::childKeys(const QString& group, int mode)
{
    QStringList result;
    QSet<QString> seen;
    const QString prefix = group + QLatin1Char('/');
    for (const QString& name : groupChildKeys(QString(), group)) {
        result.append(prefix + name);
        seen.insert(name);
    }
    const bool walk = mode == AllVersionsMerged || (mode == OlderWhenNoneFound && result.isEmpty());
    if (!walk)
        return result;
    for (const auto& entry : olderVersions_) {
        const QString& olderGroup = entry.second.versionString;
        for (const QString& name : groupChildKeys(olderGroup, group)) {
            if (seen.contains(name))
                continue;
            const QVariant v = settings_.value(versionedKey(prefix + name, olderGroup));
            if (v.isNull())
                continue;
            setValue(prefix + name, v);
            result.append(prefix + name);
            seen.insert(name);
        }
        if (mode == OlderWhenNoneFound && !result.isEmpty())
            break;
        if (!entry.second.inheritsOlderVersions)
            break;
    }
    return result;
}

QStringList VersionedSettings::childKeys(const QString& group, bool allVersions)
{
    return childKeys(group, allVersions ? AllVersionsMerged : OwnVersionOnly);
}

void VersionedSettings::clearOnNextStartup()
{
    settings_.setValue(versionedKey(clearKey), true);
}
