#include "widgets/recent_file_menu.h"

#include "zelkor_core/recent_files.h"

#include <QAction>
#include <QFileInfo>

RecentFileMenu::RecentFileMenu(RecentFiles* recentFiles, QWidget* parent)
    : QMenu(parent), m_recentFiles(recentFiles)
{
    rebuild();
    connect(m_recentFiles, &RecentFiles::changed, this, &RecentFileMenu::rebuild);
    connect(this, qOverload<QAction*>(&QMenu::triggered), this,
            [this](QAction* action) { emit triggered(action->data().toString()); });
}

void RecentFileMenu::rebuild()
{
    clear();
    for (const QString& path : m_recentFiles->fileList()) {
        auto* action = new QAction(QFileInfo(path).fileName(), this);
        action->setToolTip(path);
        action->setData(path);
        addAction(action);
    }
    setEnabled(!actions().isEmpty());
}
