// Stand-ins for the main window's classes, which the walkthrough steps find by class name: plain
// widgets whose meta-objects carry the names of the real classes.
#pragma once

#include <QWidget>

class PlanView : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;
};

class Browser : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;
};

class PropertiesWidget : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;
};

class ContextWidget : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;
};

class HomeWidget : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;
};

class TovikTabWidget : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;
};
