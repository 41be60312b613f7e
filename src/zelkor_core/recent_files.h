// In-memory list of recently used file paths, most recent first, trimmed to a maximum length.
// The menus and the recent files model show it; PersistentRecentFiles mirrors it into settings.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <list>

class RecentFiles : public QObject
{
    Q_OBJECT
public:
    explicit RecentFiles(int maximum, QObject* parent = nullptr);

    // Moves the path (made canonical) to the front, adding it when new; emits changed().
    virtual void add(const QString& path);
    // Removes the first entry equal to the canonical path; true (and changed()) when one was.
    virtual bool remove(const QString& path);
    // Empties the list; emits changed() only when it was not empty.
    virtual void clear();

    // The caller keeps 0 <= index < count().
    const QString& at(int index) const { return entries_.at(index); }
    int count() const { return entries_.size(); }
    int maximum() const { return maximum_; }
    void setCaseSensitivity(Qt::CaseSensitivity sensitivity) { caseSensitivity_ = sensitivity; }
    Qt::CaseSensitivity caseSensitivity() const { return caseSensitivity_; }
    std::list<QString> fileList() const;

    // The existing file's canonical path, or the cleaned path when it does not exist.
    static QString canonicalPath(const QString& path);

signals:
    void changed();
    // Raised by the widgets that show the list when the user picks an entry.
    void triggered(const QString& path);

protected:
    int indexOf(const QString& canonical) const;
    // Replaces the entries without a signal (for loading).
    void setEntries(const QList<QString>& entries) { entries_ = entries; }

private:
    QList<QString> entries_;
    int maximum_;
    Qt::CaseSensitivity caseSensitivity_ = Qt::CaseSensitive;
};
