// Recent files list mirrored into numbered settings keys (keyPrefix + 1 ... keyPrefix + maximum)
// of the process-wide versioned settings. The application base keeps one under "File/RecentFile".
#pragma once

#include "zelkor_core/recent_files.h"

class PersistentRecentFiles : public RecentFiles
{
    Q_OBJECT
public:
    // The owner calls load() right after construction.
    PersistentRecentFiles(const QString& keyPrefix, int maximum, QObject* parent = nullptr);

    void add(const QString& path) override;
    bool remove(const QString& path) override;
    void clear() override;

    // Reads the entries that are text and name existing files; no changed() signal.
    void load();
    // Writes the entries and removes the keys behind them in every version.
    void save();

    const QString& keyPrefix() const { return keyPrefix_; }
    // The settings key of entry number n, counted from 1.
    QString key(int n) const;

private:
    QString keyPrefix_;
};
