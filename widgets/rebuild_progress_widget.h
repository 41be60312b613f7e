// The small spinning arc that shows while programming is rebuilt in the background. One widget
// per tool bar or menu that holds a RebuildProgressAction; the action's shared time line sets the
// frame. Its tool tip tells how many build tasks are still waiting.
#pragma once

#include <QSize>
#include <QWidget>

#include <functional>

class RebuildProgressWidget : public QWidget
{
    Q_OBJECT
public:
    // The number of build tasks still waiting; empty: the build queue's count.
    using PendingCount = std::function<int()>;

    explicit RebuildProgressWidget(QWidget* parent = nullptr, PendingCount pendingCount = {});

    QSize sizeHint() const override;

public slots:
    // A frame of the turn, in sixteenths of a degree (0 to 5760).
    void setProgress(int frame);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The tool tip's text for a number of waiting tasks.
    static QString tasksRemainingText(int count);

    PendingCount m_pendingCount;
    int m_frame = 0;
    mutable QSize m_sizeHint{-1, -1};
};
