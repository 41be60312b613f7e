// The indicator of a background rebuild of programming: an action that shows only when a
// rebuild lasts longer than half a second, and then spins the arc of each RebuildProgressWidget
// it created, all from one shared time line. The scene editor adds it to its tool bar and sets
// the rebuilding flag from the build queue's busy and drained reports.
#pragma once

#include "widgets/rebuild_progress_widget.h"

#include <QWidgetAction>

class QTimeLine;
class QTimer;

class RebuildProgressAction : public QWidgetAction
{
    Q_OBJECT
public:
    // Hidden until a rebuild has lasted the delay. The pending-count source goes to every
    // widget made; empty: the build queue's count.
    explicit RebuildProgressAction(QObject* parent = nullptr,
                                   RebuildProgressWidget::PendingCount pendingCount = {});

    // True starts the delay unless it runs already; false stops it and hides the action.
    void setRebuilding(bool rebuilding);

protected:
    QWidget* createWidget(QWidget* parent) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Runs the time line exactly while the action is visible and one of its widgets shows, so
    // nothing animates out of sight.
    void updateAnimation();

    RebuildProgressWidget::PendingCount m_pendingCount;
    QTimer* m_delay;
    QTimeLine* m_timeLine;
};
