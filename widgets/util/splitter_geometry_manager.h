// Remembers the size of one pane of each registered splitter in the settings store and puts it
// back. One process-wide instance, made on first use and kept for the life of the process.
#pragma once

#include <QObject>
#include <QString>

#include <map>

class QSplitter;

class SplitterGeometryManager : public QObject
{
    Q_OBJECT
public:
    struct Entry
    {
        int paneIndex = 0;
        QString settingsKey;
        int size = 0;
    };

    static SplitterGeometryManager* instance();

    // Registers the splitter once: a second call for the same splitter keeps the first entry.
    // The entry follows every move of the splitter and is dropped when the splitter goes.
    void manage(QSplitter* splitter, int paneIndex, const QString& settingsKey, int defaultSize);
    // Sizes from the settings (the recorded size when nothing is stored): the registered pane
    // gets the size and the other pane 1.
    void restore();
    void save();

    const Entry* entry(QSplitter* splitter) const;

private:
    SplitterGeometryManager() = default;
    void splitterMoved(QSplitter* splitter);

    std::map<QSplitter*, Entry> m_entries;
};
