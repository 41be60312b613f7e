// One step of a running walkthrough: the control it points at, the instruction in the tool tip,
// where the tip sits, and a watch on the application's events. A step reports `completed` when
// the user did what it asks and `cancelled` when the walkthrough cannot go on; only the first
// report counts, because the sequence then replaces or drops the step. A step lives only while
// it is current and is deleted later by the event loop.
//
// Steps look their widgets up once, when they are made, under the engine's main window, and
// keep them guarded, so a widget destroyed meanwhile reads as null and never matches an event.
#pragma once

#include "appengine/walkthrough/walkthrough_alignment.h"

#include <QObject>
#include <QRect>
#include <QString>

class QEvent;
class QWidget;
class TovikAppEngine;

class WalkthroughStep : public QObject
{
    Q_OBJECT

public:
    explicit WalkthroughStep(QObject* parent = nullptr);
    ~WalkthroughStep() override;

    // The widget to highlight; null when it was not found or is gone.
    virtual QWidget* targetWidget() const = 0;
    // In the target's coordinates; the null rectangle means the target's whole rectangle.
    virtual QRect targetRect() const;
    // The translated instruction, the tool tip's step title.
    virtual QString title() const = 0;
    // The translated explanation under the title; empty by default.
    virtual QString text() const;
    // The point of the tool tip put on the anchor.
    virtual WalkthroughAlignment toolTipAlignment() const = 0;
    // The point of the highlight rectangle that is the anchor.
    virtual WalkthroughAlignment targetAnchor() const = 0;
    // Offered every event of the application before its receiver sees it; true consumes it.
    virtual bool handleEvent(QObject* receiver, QEvent* event);

    // Connects the sender's first signal with the name, whatever its arguments, to the
    // receiver's method without arguments (a normalised signature such as "onChanged()"), for
    // classes above the engine; false when either is missing.
    static bool connectSignalByName(QObject* sender, const char* signalName, QObject* receiver,
                                    const char* method);

signals:
    void completed();
    void cancelled();

protected:
    // The engine's main window, or null while there is none.
    static QWidget* mainWindow(const TovikAppEngine& engine);
    // The first descendant of root (searched recursively) whose class is or derives from
    // className; null when root is null or holds none.
    static QWidget* findFirstInheriting(const QObject* root, const char* className);
    // The first descendant widget of root with the object name; null when there is none.
    static QWidget* findNamed(const QObject* root, const QString& name);
};
