// A stacked widget whose size hint follows only the current page, so a panel with pages of
// different sizes takes the size of the page it shows.
#pragma once

#include <QStackedWidget>

class ShrinkWrappedStackedWidget : public QStackedWidget
{
public:
    explicit ShrinkWrappedStackedWidget(QWidget* parent = nullptr);

    Qt::Orientations fullSizeOrientations() const { return m_fullSizeOrientations; }
    // Along these axes the largest page decides, as in a plain stacked widget.
    void setFullSizeOrientations(Qt::Orientations orientations);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;

private:
    Qt::Orientations m_fullSizeOrientations;
};
