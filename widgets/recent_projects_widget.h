// The landing page's list of recently opened projects, newest first, one card per project; an
// empty list shows no row at all. Clicking a row, or Return on the current row, asks the
// application to open that project.
#pragma once

#include "zelkor_widgets/proxy_widget.h"

#include <QListView>

class RecentFiles;
class RecentFilesModel;

class RecentProjectsWidget : public ProxyWidget<QListView>
{
public:
    // The list is not owned; the rows follow its every change.
    explicit RecentProjectsWidget(RecentFiles& recentFiles, QWidget* parent = nullptr);

    RecentFilesModel* model() const { return m_model; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openRow(const QModelIndex& index);

    RecentFilesModel* m_model;
};
