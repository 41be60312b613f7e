#include "project/fixture_fixups.h"

#include "project/fixture_library_access.h"
#include "project/fixup_context.h"
#include "project/fixup_services.h"
#include "project/fixup_steps.h"

#include "model/fixture.h"
#include "model/fixture_element.h"
#include "model/fixture_instance.h"
#include "model/fixture_model.h"
#include "model/function.h"
#include "model/legacy_streamed_data.h"
#include "model/model_class.h"
#include "model/well_known_function.h"

#include "archive/archive_exception.h"
#include "archive/edit_iterator.h"
#include "archive/object_access.h"
#include "archive/object_iterator.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

// The flags of the new colour functions.
constexpr std::uint8_t addedFunctionCategory = 128;

// The model that a fixture of an old archive carried itself, with the element definitions its
// elements carried and the fixture's text entries; missing entries stay empty.
Archive::ObjectPtr<FixtureModel> embeddedModel(const FixupContext& context, std::uint32_t fixtureId,
                                               const FixtureModelSpec& spec,
                                               const std::vector<std::uint32_t>& elementIds)
{
    const LegacyStreamedData& legacy = context.legacy;
    auto model = Archive::ObjectPtr<FixtureModel>::create();
    model->setSpec(spec);
    std::vector<FixtureModelElement> elements;
    elements.reserve(elementIds.size());
    for (const std::uint32_t elementId : elementIds) {
        const auto definition = legacy.embeddedElementDefinitions.find(elementId);
        elements.push_back(definition == legacy.embeddedElementDefinitions.end()
                               ? FixtureModelElement()
                               : definition->second);
    }
    model->setElements(elements);
    const auto texts = legacy.fixtureTexts.find(fixtureId);
    if (texts != legacy.fixtureTexts.end())
        model->setPatchGroupNames(texts->second);
    model->setManufacturerName(context.fixtureLibrary.manufacturerName(spec.key.manuId()));
    return model;
}

// Element i of the fixture and element record i of its model get the index i.
void numberFixtureElements(int dbId, std::uint32_t modelId,
                           const std::vector<std::uint32_t>& elementIds)
{
    auto model = Archive::ObjectPtr<FixtureModel>::edit(modelId, dbId);
    std::vector<FixtureModelElement>& records = model->mutableElements();
    for (std::size_t i = 0; i < elementIds.size(); ++i) {
        if (auto element = Archive::ObjectPtr<FixtureElement>::edit(elementIds[i], dbId))
            element->setOwner(element->fixtureId(), std::uint16_t(i));
        if (i < records.size())
            records[i].index = std::uint16_t(i);
    }
}

// Whether the element's first parameter is a virtual Intensity.
bool startsWithVirtualIntensity(const FixtureModelElement& element)
{
    return !element.parameters.empty() && element.parameters.begin()->first == FunctionIntensity &&
           element.parameters.begin()->second.isVirtual;
}

// Up to 299: in the elements whose first parameter is a virtual Intensity, the parameters of the
// functions with a hue table are colour scaled.
void markHueTableParameters(Archive::EditIterator<FixtureModel>& models)
{
    std::set<std::uint32_t> hueFunctions;
    for (const HueTable& table : models.get()->hueTables())
        hueFunctions.insert(table.functionNumber);
    if (hueFunctions.empty())
        return;
    const auto& elements = models.get()->elements();
    if (std::none_of(elements.begin(), elements.end(), startsWithVirtualIntensity))
        return;
    for (FixtureModelElement& element : models.edit()->mutableElements()) {
        if (!startsWithVirtualIntensity(element))
            continue;
        for (auto& parameter : element.parameters)
            if (hueFunctions.count(parameter.first) != 0)
                parameter.second.colourScaled = true;
    }
}

// DALI addressing for every element: one channel per patch point, the real parameters numbered
// in function order.
void applyDaliAddressing(FixtureModel& model)
{
    const std::uint16_t step = daliParameterOffsetStep(model.spec().key);
    for (FixtureModelElement& element : model.mutableElements()) {
        element.flags |= FixtureModelElement::Unchecked;
        for (PatchPointData& point : element.patchPoints)
            point.channels = 1;
        std::uint16_t offset = 0;
        for (auto& parameter : element.parameters) {
            if (parameter.second.isVirtual)
                continue;
            parameter.second.patchOffset = offset;
            offset = std::uint16_t(offset + step);
        }
    }
}

void addMissingFunctions(int dbId, std::initializer_list<std::uint32_t> numbers)
{
    for (const std::uint32_t number : numbers) {
        if (Archive::findCurrentObject(getArrayIdForType<Function>(), number, dbId))
            continue;
        Archive::ObjectId id = number;
        Archive::addObject(getArrayIdForType<Function>(), id,
                           Archive::ObjectPtr<Function>::create(
                               Function::wellKnownName(int(number)), addedFunctionCategory),
                           dbId);
    }
}

} // namespace

std::uint16_t daliParameterOffsetStep(const FixtureModelKey& key)
{
    return key.manuId() == 0 && (key.modelId() == 164 || key.modelId() == 169) ? 1 : 0;
}

void convertEmbeddedFixtureModels(FixupContext& context)
{
    const int dbId = context.dbId;
    std::map<std::uint32_t, std::uint32_t> modelIds;
    for (const auto& entry : context.legacy.embeddedModelSpecs) {
        const std::uint32_t fixtureId = entry.first;
        auto fixture = Archive::ObjectPtr<Fixture>::edit(fixtureId, dbId);
        // The ids of the collector come from the file: one that names no fixture is an error of
        // the database, as any other edit of a missing object.
        if (!fixture)
            throw Archive::archive_exception(Archive::ErrorCode::ObjectNotPresent, fixtureId,
                                             getArrayIdForType<Fixture>(), std::uint32_t(dbId));
        const std::vector<std::uint32_t> elementIds = fixture->elementIds();
        auto known = modelIds.find(entry.second.key.value());
        if (known == modelIds.end()) {
            Archive::ObjectId modelId = Archive::INVALID_OBJECT;
            Archive::addObject(getArrayIdForType<FixtureModel>(), modelId,
                               embeddedModel(context, fixtureId, entry.second, elementIds), dbId);
            known = modelIds.emplace(entry.second.key.value(), modelId).first;
        }
        fixture->setFixtureModelId(known->second);
        numberFixtureElements(dbId, known->second, elementIds);
    }
}

void repairFixtureModelElements(FixupContext& context)
{
    Archive::EditIterator<FixtureModel> models(context.dbId);
    while (models.next()) {
        if (context.archiveVersion <= 299)
            markHueTableParameters(models);
        if (models.get()->spec().modelClass == ModelClassDali)
            applyDaliAddressing(*models.edit());
    }
}

void refreshManufacturerNames(FixupContext& context)
{
    Archive::EditIterator<FixtureModel> models(context.dbId);
    while (models.next()) {
        auto model = models.edit();
        model->setManufacturerName(
            context.fixtureLibrary.manufacturerName(model->spec().key.manuId()));
    }
}

void collectDaliFixtures(FixupContext& context)
{
    Archive::ObjectIterator<Fixture> fixtures =
        Archive::ObjectIterator<Fixture>::withPendingEdits(context.dbId);
    while (fixtures.next()) {
        const Fixture& fixture = *fixtures.get();
        if (fixture.daliType() == Fixture::notDali)
            continue;
        Zelkor::setBit(context.daliFixtures, fixtures.id(), false);
        if (context.archiveVersion <= 299)
            context.modelFixtureKeys[fixture.fixtureModelId()][fixture.userId().number()] =
                FixOrGroupKey::daliFixture(fixtures.id(), fixture.daliType());
    }
}

void repairFixtureQuantities(FixupContext& context)
{
    const int dbId = context.dbId;
    bitvector drawn(FixupContext::fixtureIdCount);
    Archive::ObjectIterator<FixtureInstance> instances =
        Archive::ObjectIterator<FixtureInstance>::withPendingEdits(dbId);
    while (instances.next())
        Zelkor::setBit(drawn, instances.get()->getFixtureId(), false);
    Archive::EditIterator<Fixture> fixtures(dbId);
    while (fixtures.next()) {
        const std::uint32_t place = fixtures.get()->effectOrder();
        if (!Zelkor::testBit(drawn, fixtures.id()) ||
            (place >= firstEffectPlace && place <= lastEffectPlace))
            continue;
        fixtures.edit()->setEffectOrder(firstEffectPlace);
    }
}

void warnChangedFixtureTypes(FixupContext& context)
{
    const int dbId = context.dbId;
    bool hueSaturationBrightness = false;
    bool warmAndCoolWhite = false;
    Archive::ObjectIterator<Fixture> fixtures =
        Archive::ObjectIterator<Fixture>::withPendingEdits(dbId);
    while (fixtures.next()) {
        const auto model = Archive::ConstObjectPtr<FixtureModel>::findCurrent(
            fixtures.get()->fixtureModelId(), dbId);
        if (!model)
            continue;
        for (const FixtureModelElement& element : model->elements()) {
            const bool counts = element.hasParameter(FunctionWarmWhite) ||
                                element.hasParameter(FunctionCoolWhite) ||
                                element.hasParameter(FunctionHue) ||
                                element.hasParameter(FunctionSaturation);
            if (!counts)
                continue;
            if (element.hasFlag(FixtureModelElement::HueSaturationBrightness))
                hueSaturationBrightness = true;
            else
                warmAndCoolWhite = true;
        }
    }
    if (!hueSaturationBrightness && !warmAndCoolWhite)
        return;
    context.services.warnUnsupportedFixtureTypes();
    if (hueSaturationBrightness)
        addMissingFunctions(dbId, {FunctionHue, FunctionSaturation, FunctionBrightness});
    if (warmAndCoolWhite)
        addMissingFunctions(dbId, {FunctionWarmWhite, FunctionCoolWhite});
}
