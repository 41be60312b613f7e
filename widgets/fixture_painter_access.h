// What the painter and fixture library panels need of the canvas's fixture painter (member 32):
// the model being placed, starting to place a model by click or by drag, cloning a placed
// instance (the fixture property model's Clone), stopping, and a signal
// after every change of what is being placed. The fixture painter implements it beside
// EngineService; while the slot is empty nothing is placed and the panels only show the list.
#pragma once

#include "model/fixture_model_key.h"

#include "archive/object_base.h"

#include <QObject>

class TovikAppEngine;

class FixturePainterAccess : public QObject
{
    Q_OBJECT
public:
    static constexpr int member = 32;

    explicit FixturePainterAccess(QObject* parent = nullptr);
    ~FixturePainterAccess() override;

    // The painter of the engine's slot, or null while the slot is empty.
    static FixturePainterAccess* of(const TovikAppEngine& engine);

    // The key being placed; invalid while nothing is placed. Invokable: the walkthroughs below
    // the window's layer ask for it through the meta-object.
    Q_INVOKABLE virtual FixtureModelKey currentModelKey() const = 0;
    // Starts placing the model (switching the context to fixtures), replacing any other model
    // being placed.
    virtual void paintModel(const FixtureModelKey& key, bool asDrag) = 0;
    // Places the model as a drag from the source; a drag longer than half a second ends the
    // placing once it has been dropped, a shorter one keeps it running like a click.
    virtual void dragModel(const FixtureModelKey& key, QObject* dragSource) = 0;
    // Starts placing further instances of the instance's fixture in its space, with its look;
    // nothing when the instance does not exist.
    virtual void cloneInstance(Archive::ObjectId instanceId) = 0;
    virtual void stopPainting() = 0;
    // Moves the placed fixture (or, from the browser, the selected fixtures) as a drag from the
    // source; nothing by default.
    virtual void startDragFromPatch(Archive::ObjectId fixtureId, QObject* dragSource);
    virtual void startDragFromBrowser(QObject* dragSource);

    // The walkthroughs' questions, asked through the meta-object: whether anything is placed
    // (by default, whether a model is), whether it comes from the fixture library, whether
    // existing fixtures are moved (both false by default).
    Q_INVOKABLE virtual bool hasPolicy() const;
    Q_INVOKABLE virtual bool hasLibraryFixtureType() const;
    Q_INVOKABLE virtual bool hasMovedFixtures() const;

signals:
    // After every start, replacement and end of the placing.
    void policyChanged();
};
