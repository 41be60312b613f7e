#include "plan/editable_fixture_selector.h"

#include "plan/scene_editing.h"

#include "appengine/scene_editor_access.h"
#include "appengine/selection_engine_services.h"
#include "appengine/style_hooks.h"
#include "appengine/tovik_selection_manager.h"

#include "model/fixture.h"
#include "model/fixture_element.h"
#include "model/fixture_model.h"

#include "archive/const_object_ptr.h"

#include <QAction>

#include <cmath>
#include <utility>

namespace {

constexpr Archive::ArrayId selectorFixtureArray = 2;
constexpr Archive::ArrayId selectorElementArray = 3;
constexpr int selectorExclusive = 5;
// Control kinds of an element definition's parameters, and its colour flags.
constexpr std::uint32_t selectorIntensityKind = 0;
constexpr std::uint32_t selectorColourTemperatureKind = 4;
constexpr std::uint16_t selectorColourFlags = 0x1001;

const bitvector& noEditableSet()
{
    static const bitvector empty;
    return empty;
}

std::uint32_t selectorSystemSeed()
{
    std::random_device device("/dev/urandom");
    return device();
}

} // namespace

EditableFixtureSelector::EditableFixtureSelector(TovikAppEngine& engine, QObject* parent)
    : QObject(parent), m_engine(engine)
{
    using Handler = void (EditableFixtureSelector::*)();
    const Handler handlers[CommandCount] = {&EditableFixtureSelector::selectNone,
                                            &EditableFixtureSelector::selectAll,
                                            &EditableFixtureSelector::selectOdd,
                                            &EditableFixtureSelector::selectEven,
                                            &EditableFixtureSelector::selectRandom,
                                            &EditableFixtureSelector::selectIntensity,
                                            &EditableFixtureSelector::selectColourTemperature,
                                            &EditableFixtureSelector::selectColour,
                                            &EditableFixtureSelector::invertSelection};
    for (int command = 0; command < CommandCount; ++command) {
        QAction* action = new QAction(this);
        connect(action, &QAction::triggered, this, handlers[command]);
        m_actions[std::size_t(command)] = action;
    }
    retranslate();
}

EditableFixtureSelector::~EditableFixtureSelector() = default;

void EditableFixtureSelector::retranslate()
{
    const std::pair<QString, QString> texts[CommandCount] = {
        {tr("Select none"), tr("Deselect all fixtures in the space")},
        {tr("Select all"), tr("Select all fixtures in the space")},
        {tr("Select odd"), tr("Select only fixtures with an odd effect order")},
        {tr("Select even"), tr("Select only fixtures with an even effect order")},
        {tr("Select random"), tr("Randomly select half the fixtures in the space")},
        {tr("Intensity"),
         tr("Select only fixtures that have intensity control, and no CT or colour control")},
        {tr("CCT"), tr("Select only fixtures that have colour temperature control")},
        {tr("Colour"), tr("Select only fixtures that have colour control")},
        {tr("Invert selection"), tr("Invert the current fixture selection within the space")}};
    for (int command = 0; command < CommandCount; ++command)
        StyleHooks::setActionText(m_actions[std::size_t(command)], texts[command].first,
                                  texts[command].second);
}

void EditableFixtureSelector::setSeedSource(SeedSource source)
{
    m_seedSource = std::move(source);
}

const bitvector& EditableFixtureSelector::editableFixtures() const
{
    const SceneEditorAccess* editor = SceneEditing::editor(m_engine);
    return editor ? editor->editableFixtures() : noEditableSet();
}

const bitvector& EditableFixtureSelector::editableElements() const
{
    const SceneEditorAccess* editor = SceneEditing::editor(m_engine);
    return editor ? editor->editableFixtureElements() : noEditableSet();
}

namespace {

// The members of the set that pass, walked in ascending id order.
bitvector selectorKeptWhere(bitvector ids, const std::function<bool(std::uint32_t)>& keep)
{
    for (auto id = ids.find_first(); id != bitvector::npos; id = ids.find_next(id))
        if (!keep(std::uint32_t(id)))
            ids.reset(id);
    return ids;
}

} // namespace

void EditableFixtureSelector::selectFixturesWhere(const std::function<bool(std::uint32_t)>& keep)
{
    if (TovikSelectionManager* selection = engineSelectionManager(m_engine))
        selection->selectFixtures(selectorKeptWhere(editableFixtures(), keep), selectorExclusive);
}

void EditableFixtureSelector::selectElementsWhere(const std::function<bool(std::uint32_t)>& keep)
{
    if (TovikSelectionManager* selection = engineSelectionManager(m_engine))
        selection->selectFixtureElements(selectorKeptWhere(editableElements(), keep),
                                         selectorExclusive);
}

// ---- Commands ----

void EditableFixtureSelector::selectNone()
{
    if (TovikSelectionManager* selection = engineSelectionManager(m_engine))
        selection->clearSelection(selectorFixtureArray);
}

void EditableFixtureSelector::selectAll()
{
    selectFixturesWhere([](std::uint32_t) { return true; });
}

namespace {

// A fixture that no longer exists is neither odd nor even.
bool hasEffectOrderParity(std::uint32_t fixtureId, std::uint32_t parity)
{
    const auto fixture = Archive::ConstObjectPtr<Fixture>::find(fixtureId);
    return fixture && fixture->effectOrder() % 2 == parity;
}

} // namespace

void EditableFixtureSelector::selectOdd()
{
    selectFixturesWhere([](std::uint32_t id) { return hasEffectOrderParity(id, 1); });
}

void EditableFixtureSelector::selectEven()
{
    selectFixturesWhere([](std::uint32_t id) { return hasEffectOrderParity(id, 0); });
}

void EditableFixtureSelector::selectRandom()
{
    const bitvector& elements = editableElements();
    if (elements.count() < 2)
        return;
    std::mt19937 generator(m_seedSource ? m_seedSource() : selectorSystemSeed());
    const bitvector kept = randomHalf(elements, generator);
    if (TovikSelectionManager* selection = engineSelectionManager(m_engine))
        selection->selectFixtureElements(kept, selectorExclusive);
}

void EditableFixtureSelector::selectIntensity()
{
    selectElementsWhere(
        [](std::uint32_t id) { return elementCapabilities(id) == IntensityCapability; });
}

void EditableFixtureSelector::selectColourTemperature()
{
    selectElementsWhere(
        [](std::uint32_t id) { return elementCapabilities(id) & ColourTemperatureCapability; });
}

void EditableFixtureSelector::selectColour()
{
    selectElementsWhere(
        [](std::uint32_t id) { return elementCapabilities(id) & ColourCapability; });
}

void EditableFixtureSelector::invertSelection()
{
    const TovikSelectionManager* selection = engineSelectionManager(m_engine);
    if (!selection)
        return;
    const bitvector& selected = selection->selection(selectorElementArray);
    selectElementsWhere(
        [&selected](std::uint32_t id) { return id >= selected.size() || !selected.test(id); });
}

// ---- Computation ----

int EditableFixtureSelector::elementCapabilities(std::uint32_t elementId)
{
    const auto element = Archive::ConstObjectPtr<FixtureElement>::find(elementId);
    if (!element)
        return 0;
    const auto fixture = Archive::ConstObjectPtr<Fixture>::find(element->fixtureId());
    if (!fixture)
        return 0;
    const auto model = Archive::ConstObjectPtr<FixtureModel>::find(fixture->fixtureModelId());
    if (!model || element->elementIndex() >= model->elements().size())
        return 0;
    const FixtureModelElement& definition = model->elements()[element->elementIndex()];
    int capabilities = 0;
    if (definition.hasParameter(selectorIntensityKind))
        capabilities |= IntensityCapability;
    if (definition.hasParameter(selectorColourTemperatureKind))
        capabilities |= ColourTemperatureCapability;
    if (definition.flags & selectorColourFlags)
        capabilities |= ColourCapability;
    return capabilities;
}

double EditableFixtureSelector::unitDraw(std::uint32_t a, std::uint32_t b)
{
    const double u = (double(a) + double(b) * 4294967296.0) / 18446744073709551616.0;
    // The sum rounds up to 2^64 for the largest outputs; below 1 every member can still drop.
    return u < 1.0 ? u : std::nextafter(1.0, 0.0);
}

bitvector EditableFixtureSelector::randomHalf(const bitvector& members, std::mt19937& generator)
{
    bitvector kept = members;
    const std::size_t n = members.count();
    if (n < 2)
        return kept;
    std::size_t drop = n / 2;
    std::size_t i = 0;
    for (auto id = members.find_first(); id != bitvector::npos && drop > 0;
         id = members.find_next(id), ++i) {
        const std::uint32_t a = generator();
        const std::uint32_t b = generator();
        if (double(drop) / double(n - i) > unitDraw(a, b)) {
            kept.reset(id);
            --drop;
        }
    }
    return kept;
}
