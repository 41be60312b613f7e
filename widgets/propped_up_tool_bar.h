// A tool bar whose minimum size never falls below one tool button, so a row that holds it keeps
// its height even while the tool bar is empty.
#pragma once

#include <QToolBar>

class ProppedUpToolBar : public QToolBar
{
public:
    using QToolBar::QToolBar;

    QSize minimumSizeHint() const override;
};
