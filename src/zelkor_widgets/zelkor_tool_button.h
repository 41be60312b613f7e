// A tool button that follows the visibility of its default action: hidden while the action is,
// from its first polish on.
#pragma once

#include <QToolButton>

class ZelkorToolButton : public QToolButton
{
public:
    explicit ZelkorToolButton(QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
    void actionEvent(QActionEvent* event) override;

private:
    void followDefaultAction();
};
