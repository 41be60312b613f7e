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
    // The list changes most often while one of these entries is being chosen (the chosen
    // project moves to the front), and the menus that opened this one still report that entry
    // afterwards: the old entries leave the menu now and are deleted once control is back in
    // the event loop.
    const QList<QAction*> old = actions();
    for (QAction* action : old) {
        removeAction(action);
        if (action->parent() == this && action->associatedWidgets().isEmpty())
            action->deleteLater();
    }
    for (const QString& path : m_recentFiles->fileList()) {
        auto* action = new QAction(QFileInfo(path).fileName(), this);
        action->setToolTip(path);
        action->setData(path);
        addAction(action);
    }
    setEnabled(!actions().isEmpty());
}
