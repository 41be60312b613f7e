#include "zelkor_core/recent_files.h"

#include <QDir>
#include <QFileInfo>

RecentFiles::RecentFiles(int maximum, QObject* parent) : QObject(parent), maximum_(maximum) {}

QString RecentFiles::canonicalPath(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() ? info.canonicalFilePath() : QDir::cleanPath(path);
}

int RecentFiles::indexOf(const QString& canonical) const
{
    for (int i = 0; i < entries_.size(); ++i) {
        if (entries_.at(i).compare(canonical, caseSensitivity_) == 0)
            return i;
    }
    return -1;
}

void RecentFiles::add(const QString& path)
{
    const QString p = canonicalPath(path);
    const int index = indexOf(p);
    if (index < 0) {
        entries_.prepend(p);
        if (entries_.size() > maximum_)
            entries_.removeLast();
    } else {
        const QString stored = entries_.takeAt(index);
        entries_.prepend(caseSensitivity_ == Qt::CaseSensitive ? stored : p);
    }
    emit changed();
}

bool RecentFiles::remove(const QString& path)
{
    const int index = indexOf(canonicalPath(path));
    if (index < 0)
        return false;
    entries_.removeAt(index);
    emit changed();
    return true;
}

void RecentFiles::clear()
{
    if (entries_.isEmpty())
        return;
    entries_.clear();
    emit changed();
}

std::list<QString> RecentFiles::fileList() const
{
    return std::list<QString>(entries_.begin(), entries_.end());
}
