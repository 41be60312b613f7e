// The application's eight walkthroughs, as one table: each entry gives the walkthrough's id, its
// title (translated in the context of the walkthrough's own name, "AddFixtureWalkthrough" and
// so on), the kind of availability it has, its navigation mode and its number of steps.
// CatalogueWalkthrough is one walkthrough of the table, built with the engine, whose state
// machine its availability watches.
//
// Each entry also lists its step factories and its preparations; an entry missing a step gives
// no sequence, so a start request for it is dropped like one for an unavailable walkthrough.
#pragma once

#include "appengine/walkthrough/walkthrough.h"

#include <array>

class TovikAppEngine;
class WalkthroughStep;

class CatalogueWalkthrough : public Walkthrough
{
    Q_OBJECT

public:
    enum class AvailabilityKind {
        // While "Select" is active.
        SelectState,
        // While "Select" is active and the open project holds a fixture type (array 34).
        FixtureTypes,
        // While "Select" is active and the open project holds a fixture instance (array 4).
        FixtureInstances,
        // While "Select" is active and the open project holds a tag (array 47) and a Static,
        // Dynamic or Timeline scene (array 48).
        ScenesAndTags,
    };

    using StepFactory = std::unique_ptr<WalkthroughStep> (*)(TovikAppEngine& engine);
    using Preparation = void (*)(TovikAppEngine& engine);
    static constexpr std::size_t maxSteps = 6;
    static constexpr std::size_t maxPreparations = 3;

    struct Entry
    {
        const char* id;
        // The walkthrough's name: the translation context of its title.
        const char* name;
        const char* title;
        AvailabilityKind availability;
        int navigationMode;
        unsigned stepCount;
        // The first stepCount are the steps in order.
        std::array<StepFactory, maxSteps> steps;
        // Run in order by the sequence's prepare; null entries are skipped.
        std::array<Preparation, maxPreparations> preparations;

        bool hasAllSteps() const;
    };

    static constexpr std::size_t count = 8;
    // In the library's order.
    static const std::array<Entry, count>& entries();

    CatalogueWalkthrough(TovikAppEngine& engine, const Entry& entry, QObject* parent = nullptr);
    ~CatalogueWalkthrough() override;

    const QUuid& id() const override { return m_id; }
    QString title() const override;
    std::unique_ptr<WalkthroughSequence> createSequence() override;

    const Entry& entry() const { return m_entry; }

private:
    static std::unique_ptr<WalkthroughAvailability> createAvailability(TovikAppEngine& engine,
                                                                       AvailabilityKind kind);

    TovikAppEngine& m_engine;
    const Entry& m_entry;
    QUuid m_id;
};
