// Stand-ins for the main window's classes, which the walkthrough steps find by class name: plain
// widgets whose meta-objects carry the names of the real classes.
#pragma once

#include <QAction>
#include <QObject>
#include <QString>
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
    // As the real painter answers it: a property, not an invokable method.
    Q_PROPERTY(int sceneType READ sceneType NOTIFY sceneTypeChanged)

public:
    int sceneType() const { return type; }
    void choose(int value)
    {
        type = value;
        emit sceneTypeChanged(value);
    }
    int type = 255;

signals:
    void sceneTypeChanged(int type);
};

class StateToolBar : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;
};

class TagsView : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;
};

class SelectBehaviourPage : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;
};

// The tag-set page as the walkthrough reads it: its finish button's text.
class ConfigureTagSetPage : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString finishButtonText READ finishButtonText)

public:
    using QWidget::QWidget;
    QString finishButtonText() const { return finishText; }
    QString finishText;
};

// A helper as the tag steps see it: its page change signal.
class ConfigureTagsHelper : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;
    void changePage(int id) { emit pageChanged(id); }

signals:
    void pageChanged(int id);
};

class DerivedConfigureTagsHelper : public ConfigureTagsHelper
{
    Q_OBJECT

public:
    using ConfigureTagsHelper::ConfigureTagsHelper;
};

class ScheduleHelper : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;
};

class SceneTaggingHelper : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;
};

// The object view as the tag-set step sees it: its actions by kind (0 adds).
class ObjectViewWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ObjectViewWidget(QWidget* parent = nullptr) : QWidget(parent) {}
    Q_INVOKABLE QAction* action(int kind) const { return kind == 0 ? addAction : nullptr; }
    QAction* addAction = nullptr;
};

// The engine's fixture painter as the fixture steps see it: its three questions and its change
// signal. The test sets the answers and announces them.
class RecordingFixturePainter : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE bool hasPolicy() const { return policy; }
    Q_INVOKABLE bool hasLibraryFixtureType() const { return libraryType; }
    Q_INVOKABLE bool hasMovedFixtures() const { return moving; }
    void set(bool hasPolicy, bool fromLibrary, bool moves)
    {
        policy = hasPolicy;
        libraryType = fromLibrary;
        moving = moves;
        emit policyChanged();
    }
    bool policy = false;
    bool libraryType = false;
    bool moving = false;

signals:
    void policyChanged();
};
