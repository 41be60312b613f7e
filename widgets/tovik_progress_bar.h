// A progress bar that never shrinks below its preferred size.
#pragma once

#include <QProgressBar>

class TovikProgressBar : public QProgressBar
{
public:
    using QProgressBar::QProgressBar;

    QSize minimumSizeHint() const override;
};
