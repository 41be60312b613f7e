#include "widgets/recent_projects_widget.h"

#include "widgets/recent_files_item_delegate.h"
#include "zelkor_core/file_opened_event.h"
#include "zelkor_core/models/recent_files_model.h"

#include <QCoreApplication>
#include <QKeyEvent>

RecentProjectsWidget::RecentProjectsWidget(RecentFiles& recentFiles, QWidget* parent)
    : ProxyWidget<QListView>(parent), m_model(new RecentFilesModel(&recentFiles, this))
{
    // The landing page has its own Open card, so an empty list offers no browse row.
    m_model->setShowBrowseRow(false);
    QListView* list = widget();
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setFrameShape(QFrame::NoFrame);
    list->setMouseTracking(true);
    list->setModel(m_model);
    list->setItemDelegate(new RecentFilesItemDelegate(list));
    connect(list, &QListView::clicked, this, &RecentProjectsWidget::openRow);
    // The list takes Tab focus, so the keyboard opens its current row as a click does.
    list->installEventFilter(this);
}

bool RecentProjectsWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == widget() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            openRow(widget()->currentIndex());
            return true;
        }
    }
    return ProxyWidget<QListView>::eventFilter(watched, event);
}

void RecentProjectsWidget::openRow(const QModelIndex& index)
{
    const QString path = index.data(RecentFilesModel::PathRole).toString();
    if (!path.isEmpty())
        QCoreApplication::postEvent(QCoreApplication::instance(), new FileOpenedEvent(path));
}
