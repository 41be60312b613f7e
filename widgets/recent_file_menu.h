// A menu of the recently used project files: one entry per file, named after the file, with the
// full path as tool tip; choosing one reports that path. Disabled while the list is empty.
#pragma once

#include <QMenu>
#include <QString>

class RecentFiles;

class RecentFileMenu : public QMenu
{
    Q_OBJECT
public:
    // The list is not owned and must outlive the menu.
    explicit RecentFileMenu(RecentFiles* recentFiles, QWidget* parent = nullptr);

    void rebuild();

signals:
    void triggered(const QString& path);

private:
    RecentFiles* m_recentFiles;
};
