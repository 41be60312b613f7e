// The events that drive the user-interface mode machine. Each is a data-less QEvent whose type
// is registered with Qt on first use, so the numbers differ from run to run and nothing may
// store them. Code creates the event class on the heap and hands it to
// QStateMachine::postEvent with normal priority; the machine deletes it after processing.
#pragma once

#include <QEvent>

// The name of an event class, whose address is the class's template argument. The address of a
// whole object: compilers differ in how they spell the decayed address of a character array in
// symbol names (g++ 12 and clang 14 do), and test code compiled by one would then keep a type
// number of its own apart from the libraries' compiled by the other.
struct TovikStateChangeEventName
{
    const char* text;
};

template <const TovikStateChangeEventName* Name> class TovikStateChangeEvent : public QEvent
{
public:
    TovikStateChangeEvent() : QEvent(type()) {}

    // Registered on the first call, the same number ever after.
    static QEvent::Type type()
    {
        static const QEvent::Type registered = QEvent::Type(QEvent::registerEventType());
        return registered;
    }
    static const char* name() { return Name->text; }
};

// Declares the name constant TagName ("Tag") and the event class TagEvent.
#define TOVIK_STATE_CHANGE_EVENT(Tag)                                                              \
    extern const TovikStateChangeEventName Tag##Name;                                              \
    class Tag##Event : public TovikStateChangeEvent<&Tag##Name>                                    \
    {                                                                                              \
    };

TOVIK_STATE_CHANGE_EVENT(OpenProject)
TOVIK_STATE_CHANGE_EVENT(CloseProject)
TOVIK_STATE_CHANGE_EVENT(SwitchContext)
TOVIK_STATE_CHANGE_EVENT(ExitCurrentMode)
TOVIK_STATE_CHANGE_EVENT(ExitPainter)
TOVIK_STATE_CHANGE_EVENT(StartMovingFixtures)
TOVIK_STATE_CHANGE_EVENT(FinishMovingFixtures)
TOVIK_STATE_CHANGE_EVENT(StartMovingScenes)
TOVIK_STATE_CHANGE_EVENT(FinishMovingScenes)
TOVIK_STATE_CHANGE_EVENT(StartMovingStations)
TOVIK_STATE_CHANGE_EVENT(FinishMovingStations)
TOVIK_STATE_CHANGE_EVENT(ActivateFixturePainter)
TOVIK_STATE_CHANGE_EVENT(DeactivateFixturePainter)
TOVIK_STATE_CHANGE_EVENT(ActivateFixtureArrayPainter)
TOVIK_STATE_CHANGE_EVENT(CompleteArrayPainting)
TOVIK_STATE_CHANGE_EVENT(ActivateRectangleFixtureArrayPainter)
TOVIK_STATE_CHANGE_EVENT(ActivateCircleFixtureArrayPainter)
TOVIK_STATE_CHANGE_EVENT(CommitAndCompleteFixtureArrayPainter)
TOVIK_STATE_CHANGE_EVENT(EndingFixtureArrayPainter)
TOVIK_STATE_CHANGE_EVENT(ActivateScenePainter)
TOVIK_STATE_CHANGE_EVENT(DeactivateScenePainter)
TOVIK_STATE_CHANGE_EVENT(ActivateSpacePainter)
TOVIK_STATE_CHANGE_EVENT(DeactivateSpacePainter)
TOVIK_STATE_CHANGE_EVENT(ActivateRectangleSpacePainter)
TOVIK_STATE_CHANGE_EVENT(ActivateFreeformSpacePainter)
TOVIK_STATE_CHANGE_EVENT(ResetSpacePainter)
TOVIK_STATE_CHANGE_EVENT(ActivateSpaceEditor)
TOVIK_STATE_CHANGE_EVENT(DeactivateSpaceEditor)
TOVIK_STATE_CHANGE_EVENT(ActivateStationPainter)
TOVIK_STATE_CHANGE_EVENT(DeactivateStationPainter)
TOVIK_STATE_CHANGE_EVENT(ActivateSceneEditor)
TOVIK_STATE_CHANGE_EVENT(DeactivateSceneEditor)
TOVIK_STATE_CHANGE_EVENT(ActivateTimelineElementPainter)
TOVIK_STATE_CHANGE_EVENT(DeactivateTimelineElementPainter)
TOVIK_STATE_CHANGE_EVENT(ActivateFixtureSamplerEditor)
TOVIK_STATE_CHANGE_EVENT(DeactivateFixtureSamplerEditor)
TOVIK_STATE_CHANGE_EVENT(ActivateFixtureOrderEditor)
TOVIK_STATE_CHANGE_EVENT(DeactivateFixtureOrderEditor)
TOVIK_STATE_CHANGE_EVENT(ActivateProjectSimulation)
TOVIK_STATE_CHANGE_EVENT(DeactivateProjectSimulation)

#undef TOVIK_STATE_CHANGE_EVENT
