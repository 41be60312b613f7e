// One getting-started task offered on the home page. A suggestion knows from the open project
// whether the task is done, says so through completeChanged whenever the answer may have
// changed, and may name the walkthrough that shows the task (by its id only).
#pragma once

#include <QObject>
#include <QString>
#include <QUuid>

class Suggestion : public QObject
{
    Q_OBJECT

public:
    explicit Suggestion(QObject* parent = nullptr);
    ~Suggestion() override;

    virtual const QUuid& id() const = 0;
    virtual QString title() const = 0;
    virtual QString description() const = 0;
    virtual bool isComplete() const = 0;
    // The walkthrough that shows the task; null when there is none.
    virtual QUuid walkthroughId() const;

signals:
    void completeChanged(bool complete);
};
