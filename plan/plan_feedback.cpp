#include "plan/plan_feedback.h"

#include "components/lx_engine/playback/param_change_hook.h"
#include "components/lx_engine/playback/playback_engine.h"

#include "model/fixture.h"
#include "model/fixture_element.h"
#include "model/fixture_model.h"

#include "archive/array_change_signal.h"
#include "archive/object_access.h"
#include "archive/object_iterator.h"

#include <QTimerEvent>

#include <algorithm>
#include <limits>

namespace {

std::unique_ptr<FeedbackElement> elementFromModel(std::uint32_t elementId, std::size_t index,
                                                  const FixtureModel& model,
                                                  FeedbackAnimationSet* animations)
{
    if (index >= model.elements().size())
        return nullptr;
    return FeedbackElement::create(elementId, model.elements()[index], model.spec().modelClass,
                                   model.hueTables(), animations);
}

} // namespace

PlanFeedback::PlanFeedback(QObject* parent) : QObject(parent), m_animations(elementLimit)
{
    for (auto& slot : m_elements)
        slot.store(nullptr);
}

PlanFeedback::~PlanFeedback()
{
    if (isActive())
        deactivate();
    else
        deleteRetired();
    clearTable();
}

void PlanFeedback::activate(int dbId)
{
    if (isActive())
        deactivate();
    clearTable();
    for (Archive::ObjectIterator<Fixture> fixtures(dbId); fixtures.next();) {
        const Archive::ConstObjectPtr<Fixture>& fixture = fixtures.get();
        const auto model = Archive::findObject<FixtureModel>(fixture->fixtureModelId(), dbId);
        if (!model)
            continue;
        const std::vector<std::uint32_t>& ids = fixture->elementIds();
        for (std::size_t i = 0; i < ids.size(); ++i) {
            if (ids[i] >= elementLimit)
                continue;
            std::unique_ptr<FeedbackElement> element =
                elementFromModel(ids[i], i, *model, &m_animations);
            if (!element)
                continue;
            delete m_elements[ids[i]].exchange(element.release(), std::memory_order_acq_rel);
        }
    }
    PlaybackEngine::setChangeHook(&PlanFeedback::onFunctionChanged, this);
    m_timerId = startTimer(timerInterval, Qt::CoarseTimer);
}

void PlanFeedback::deactivate()
{
    if (m_timerId != 0)
        killTimer(m_timerId);
    m_timerId = 0;
    // Clearing waits for a running call, so nothing of this object is used after it.
    PlaybackEngine::setChangeHook(nullptr, nullptr);
    m_pending.store(0);
    deleteRetired();
    m_animations.reset();
}

void PlanFeedback::update(const Archive::ArrayChangeSignal& signal)
{
    deleteRetired();
    if (!signal.changes)
        return;
    std::vector<Archive::ArrayObjectChange> changes(signal.changes->begin(), signal.changes->end());
    std::sort(changes.begin(), changes.end());
    m_retired.reserve(changes.size());
    for (const Archive::ArrayObjectChange& change : changes) {
        const std::uint32_t id = change.objectId;
        if (id >= elementLimit)
            continue;
        std::unique_ptr<FeedbackElement> created;
        if (change.newVersion.holdsObject())
            created = createElement(id, signal.dbId);
        FeedbackElement* previous = m_elements[id].load(std::memory_order_acquire);
        if (created && previous)
            created->takeGeneration(*previous);
        m_animations.reset(id);
        FeedbackElement* old =
            m_elements[id].exchange(created.release(), std::memory_order_acq_rel);
        // The playback thread may still be inside the old element's notify.
        if (old)
            m_retired.emplace_back(old);
    }
}

std::unique_ptr<FeedbackElement> PlanFeedback::createElement(std::uint32_t elementId, int dbId)
{
    const auto element = Archive::findObject<FixtureElement>(elementId, dbId);
    if (!element)
        return nullptr;
    const auto fixture = Archive::findObject<Fixture>(element->fixtureId(), dbId);
    if (!fixture)
        return nullptr;
    const auto model = Archive::findObject<FixtureModel>(fixture->fixtureModelId(), dbId);
    if (!model)
        return nullptr;
    return elementFromModel(elementId, element->elementIndex(), *model, &m_animations);
}

FeedbackElement* PlanFeedback::element(std::uint32_t id) const
{
    return id < elementLimit ? m_elements[id].load(std::memory_order_acquire) : nullptr;
}

void PlanFeedback::onFunctionChanged(std::int32_t elementId, std::uint32_t function, void* context)
{
    auto* self = static_cast<PlanFeedback*>(context);
    if (!self || elementId < 0 || std::uint32_t(elementId) >= elementLimit)
        return;
    FeedbackElement* element =
        self->m_elements[std::size_t(elementId)].load(std::memory_order_acquire);
    if (!element || function > std::uint32_t(std::numeric_limits<int>::max()))
        return;
    if (element->notify(int(function)))
        self->m_pending.fetch_add(1, std::memory_order_acq_rel);
}

void PlanFeedback::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_timerId || m_timerId == 0) {
        QObject::timerEvent(event);
        return;
    }
    bool ticked = false;
    for (std::size_t id = m_animations.find_first(); id != FeedbackAnimationSet::npos;
         id = m_animations.find_next(id)) {
        if (FeedbackElement* animated = element(std::uint32_t(id))) {
            animated->tick();
            ticked = true;
        }
    }
    const std::uint32_t pending = m_pending.exchange(0, std::memory_order_acq_rel);
    if (pending != 0 || ticked)
        emit feedbackChanged();
}

void PlanFeedback::deleteRetired()
{
    if (m_retired.empty())
        return;
    // A notify that read a retired pointer before its slot changed holds the hook's lock.
    ParamChangeHook::barrier();
    m_retired.clear();
}

void PlanFeedback::clearTable()
{
    // Only called while no hook of this object is installed.
    for (auto& slot : m_elements)
        delete slot.exchange(nullptr, std::memory_order_acq_rel);
    m_animations.reset();
}
