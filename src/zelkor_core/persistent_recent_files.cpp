#include "zelkor_core/persistent_recent_files.h"

#include "zelkor_core/versioned_settings.h"

#include <QFileInfo>

PersistentRecentFiles::PersistentRecentFiles(const QString& keyPrefix, int maximum, QObject* parent)
    : RecentFiles(maximum, parent), keyPrefix_(keyPrefix)
{
}

QString PersistentRecentFiles::key(int n) const
{
    return tr("%1%2").arg(keyPrefix_).arg(n);
}

void PersistentRecentFiles::load()
{
    QList<QString> entries;
    VersionedSettings* settings = VersionedSettings::instance();
    for (int n = 1; n <= maximum(); ++n) {
        const QVariant v = settings->value(key(n), QVariant(), true);
        if (v.isNull() || v.type() != QVariant::String)
            continue;
        const QString path = v.toString();
        if (QFileInfo::exists(path))
            entries.append(path);
    }
    setEntries(entries);
}

void PersistentRecentFiles::save()
{
    VersionedSettings* settings = VersionedSettings::instance();
    for (int i = 0; i < count(); ++i)
        settings->setValue(key(i + 1), at(i));
    for (int n = count() + 1; n <= maximum(); ++n)
        settings->remove(key(n), true);
}

void PersistentRecentFiles::add(const QString& path)
{
    RecentFiles::add(path);
    save();
}

bool PersistentRecentFiles::remove(const QString& path)
{
    const bool removed = RecentFiles::remove(path);
    if (removed)
        save();
    return removed;
}

void PersistentRecentFiles::clear()
{
    RecentFiles::clear();
    save();
}
