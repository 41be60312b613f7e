#include "operations/fixture_objects.h"

#include "appengine/usage_tracker.h"

#include "model/fixture_model.h"
#include "model/fixture_model_spec.h"

#include "archive/object_access.h"

namespace PendaxOperations {

namespace {

constexpr Archive::ArrayId fixtureObjectsFixtureArray = 2;
constexpr Archive::ArrayId fixtureObjectsInstanceArray = 4;
constexpr std::uint32_t fixtureKindOfProperties = 2;

bool isDaliModel(std::uint32_t modelId)
{
    const auto model = Archive::findCurrentObject<FixtureModel>(modelId);
    return model && model->spec().modelClass == FixtureSettings::daliModelClass;
}

Archive::ObjectPtr<CustomProperties> editCustomProperties()
{
    if (!Archive::findCurrentObject<CustomProperties>(CustomProperties::singletonId))
        return Archive::ObjectPtr<CustomProperties>();
    return Archive::editObject<CustomProperties>(CustomProperties::singletonId);
}

} // namespace

Archive::ConstObjectPtr<Fixture> removeFixture(std::uint32_t fixtureId)
{
    const auto fixture = removeFixtureObject(fixtureId);
    UsageTracker::removeFixture(*fixture);
    return fixture;
}

Archive::ConstObjectPtr<FixtureInstance> removeFixtureInstance(std::uint32_t instanceId)
{
    const auto instance = removeFixtureInstanceObject(instanceId);
    UsageTracker::removeFixtureInstance(*instance);
    return instance;
}

Archive::ConstObjectPtr<Fixture> removeFixtureObject(std::uint32_t fixtureId)
{
    // The transaction's own version when it edited the fixture, else the committed one.
    const auto fixture = Archive::findCurrentObject<Fixture>(fixtureId);
    Archive::removeObject(fixtureObjectsFixtureArray, fixture);
    return fixture;
}

Archive::ConstObjectPtr<FixtureInstance> removeFixtureInstanceObject(std::uint32_t instanceId)
{
    const auto instance = Archive::findCurrentObject<FixtureInstance>(instanceId);
    Archive::removeObject(fixtureObjectsInstanceArray, instance);
    return instance;
}

void restoreFixture(const Archive::ConstObjectPtr<Fixture>& fixture)
{
    Archive::restoreObject(fixtureObjectsFixtureArray, fixture, Archive::INVALID_OBJECT);
    UsageTracker::addFixture(*fixture);
}

void restoreFixtureInstance(const Archive::ConstObjectPtr<FixtureInstance>& instance)
{
    Archive::restoreObject(fixtureObjectsInstanceArray, instance, Archive::INVALID_OBJECT);
    UsageTracker::addFixtureInstance(*instance);
}

Archive::ObjectPtr<Fixture> createFixture(std::uint32_t modelId)
{
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(fixtureObjectsFixtureArray, id, Archive::ObjectPtr<Fixture>::create());
    auto fixture = Archive::editObject<Fixture>(id);
    fixture->setModel(modelId);
    // Number 0 claims nothing; the model reference and the DALI feature are recorded.
    UsageTracker::addFixture(*fixture);
    return fixture;
}

std::uint32_t setFixtureNumber(Fixture& fixture, std::uint32_t number, bool moveHint)
{
    const std::uint32_t former = fixture.userId().number();
    if (former != 0)
        UsageTracker::releaseId(fixtureObjectsFixtureArray, former, fixture.id);
    if (number != 0) {
        UserObjectId userId = fixture.userId();
        userId.setNumber(number);
        fixture.setUserId(userId);
        UsageTracker::claimId(fixtureObjectsFixtureArray, number, moveHint, fixture.id);
    }
    return former;
}

std::uint32_t createFixtureFromSettings(const FixtureSettings& settings)
{
    auto fixture = createFixture(settings.modelId);
    setFixtureNumber(*fixture, settings.number, true);
    fixture->setUserName(settings.name);
    fixture->setEffectOrder(std::uint32_t(settings.effectOrder));
    if (isDaliModel(settings.modelId)) {
        fixture->setDaliProperties(settings.dali);
    } else {
        fixture->setDimmerCurve(DimmerCurveId(settings.output.dimmerCurve));
        fixture->setMaximumIntensity(std::uint32_t(settings.output.maximumIntensity));
        fixture->setInvertPan(settings.output.outputBytes[0] != 0);
        fixture->setInvertTilt(settings.output.outputBytes[1] != 0);
        fixture->setSwapPanTilt(settings.output.outputBytes[2] != 0);
    }
    return fixture->id;
}

FixtureSettings getFixtureSettings(const Fixture& fixture)
{
    FixtureSettings settings;
    if (const auto model = Archive::findCurrentObject<FixtureModel>(fixture.fixtureModelId()))
        settings.modelKey = model->spec().key;
    settings.modelId = fixture.fixtureModelId();
    settings.name = fixture.getUserName();
    settings.number = fixture.userId().number();
    settings.effectOrder = std::int32_t(fixture.effectOrder());
    if (isDaliModel(fixture.fixtureModelId())) {
        settings.dali = fixture.daliProperties();
    } else {
        settings.output.dimmerCurve = std::int32_t(fixture.getDimmerCurve());
        settings.output.maximumIntensity = std::int32_t(fixture.maximumIntensity());
        settings.output.outputBytes = {{std::uint8_t(fixture.invertPan()),
                                        std::uint8_t(fixture.invertTilt()),
                                        std::uint8_t(fixture.swapPanTilt())}};
    }
    return settings;
}

std::uint32_t createFixtureInstance(std::uint32_t fixtureId, const QPointF& position,
                                    const FixtureInstanceSettings& settings)
{
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(fixtureObjectsInstanceArray, id,
                       Archive::ObjectPtr<FixtureInstance>::create(
                           FixtureInstance(fixtureId, position, settings)));
    UsageTracker::addFixtureInstance(*Archive::findCurrentObject<FixtureInstance>(id));
    return id;
}

FixtureInstanceSettings getInstanceSettings(const FixtureInstance& instance)
{
    return instance.settings();
}

void applyModelInstanceDefaults(FixtureInstanceSettings& settings, const FixtureModelSpec& model)
{
    settings.width = model.elementWidth;
    settings.height = model.elementHeight;
    settings.shape = ElementShape(model.elementShape);
}

CustomProperties::NamedValues takeFixtureProperties(std::uint32_t fixtureId)
{
    return std::move(takeFixturesProperties({fixtureId}).front());
}

std::vector<CustomProperties::NamedValues>
takeFixturesProperties(const std::vector<std::uint32_t>& fixtureIds)
{
    std::vector<CustomProperties::NamedValues> taken(fixtureIds.size());
    // Taking one fixture's values leaves the others' as they were: the version read here
    // answers for all of them, and the singleton is taken for editing only when one has values.
    const auto current =
        Archive::findCurrentObject<CustomProperties>(CustomProperties::singletonId);
    if (!current)
        return taken;
    Archive::ObjectPtr<CustomProperties> edited;
    for (std::size_t i = 0; i < fixtureIds.size(); ++i) {
        if (current->valuesOf(fixtureKindOfProperties, fixtureIds[i]).empty())
            continue;
        if (!edited)
            edited = editCustomProperties();
        taken[i] = edited->takeValuesOf(fixtureKindOfProperties, fixtureIds[i]);
    }
    return taken;
}

void restoreFixtureProperties(std::uint32_t fixtureId, const CustomProperties::NamedValues& values)
{
    if (values.empty())
        return;
    if (auto properties = editCustomProperties())
        properties->restoreValues(fixtureKindOfProperties, fixtureId, values);
}

} // namespace PendaxOperations
