// A tool button that never draws the small menu arrow; a button with a menu looks like one
// without it and still opens the menu.
#pragma once

#include <QToolButton>

class ToolButtonWithoutMenuArrow : public QToolButton
{
public:
    explicit ToolButtonWithoutMenuArrow(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
