// Stand-ins for the main window's classes, which the walkthrough steps find by class name: plain
// widgets whose meta-objects carry the names of the real classes.
#pragma once

#include <QObject>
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

class PainterWidget : public QWidget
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

// The engine's scene painter as the scene steps see it: its scene type and the change signal.
class RecordingScenePainter : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE int sceneType() const { return type; }
    void choose(int value)
    {
        type = value;
        emit sceneTypeChanged(value);
    }
    int type = 255;

signals:
    void sceneTypeChanged(int type);
};
