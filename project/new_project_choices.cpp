#include "project/new_project_choices.h"

#include "project/fixture_library_access.h"
#include "project/new_project_defaults.h"
#include "project/new_project_operations.h"
#include "project/tovik_project_initialiser.h"

#include "model/background_element.h"
#include "model/cloud_connection.h"
#include "model/controller.h"
#include "model/dali_interface.h"
#include "model/fixture_model.h"
#include "model/fixture_sampler.h"
#include "model/function.h"
#include "model/function_list.h"
#include "model/gui_feature.h"
#include "model/gui_features.h"
#include "model/layout.h"
#include "model/pixel_matrix.h"
#include "model/programming/schedule_view_state.h"
#include "model/project_cloud_connection.h"
#include "model/project_properties.h"
#include "model/space.h"
#include "model/tag_set.h"
#include "model/universe.h"
#include "model/universe_address.h"
#include "model/well_known_function.h"

#include "scheduling/locale_data.h"
#include "scheduling/user_object_id.h"

#include "zelkor_core/preferences.h"

#include "archive/archive_exception.h"
#include "archive/const_object_ptr.h"
#include "archive/object_access.h"
#include "archive/object_iterator.h"
#include "archive/object_ptr.h"

#include <boost/dynamic_bitset.hpp>

#include <QLocale>
#include <QPointF>
#include <QPolygonF>

#include <cstdint>
#include <map>
#include <stdexcept>
#include <vector>

namespace {

constexpr std::uint32_t firstImportedFunctionId = 32;
// Fixture types of this manufacturer are never imported into a new project.
constexpr std::uint16_t skippedManufacturer = 800;
constexpr std::uint32_t newProjectResourceMask = 38;
constexpr std::uint16_t newProjectShortSetting = 12;
constexpr std::uint8_t newControllerKind = 7;

template <class T> Archive::ObjectPtr<T> editSingleton(Archive::ObjectId id, int dbId)
{
    auto object = Archive::ObjectPtr<T>::edit(id, dbId);
    if (!object)
        throw Archive::archive_exception(Archive::ErrorCode::ObjectNotPresent, id,
                                         getArrayIdForType<T>());
    return object;
}

template <class T> Archive::ObjectId addWithNewId(Archive::ObjectPtr<T> object, int dbId)
{
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(getArrayIdForType<T>(), id, object, dbId);
    return id;
}

void addBuiltInFunctions(int dbId)
{
    for (int row = 0; row < int(WellKnownFunctionCount); ++row) {
        auto function = Archive::ObjectPtr<Function>::create(Function::wellKnownName(row),
                                                             Function::wellKnownCategory(row));
        Archive::ObjectId id = Archive::ObjectId(row);
        Archive::addObject(getArrayIdForType<Function>(), id, function, dbId);
    }
}

void setNewProjectProperties(int dbId, const TovikProjectInitialiser& choices)
{
    auto properties = editSingleton<ProjectProperties>(ProjectProperties::singletonId, dbId);
    properties->setProfile({choices.details.name, choices.details.author, choices.details.notes});
    properties->setLocationData(choices.location);
    properties->setPlanUnits(choices.lengthUnit);
    properties->setLocaleData(LocaleData::fromSystemLocale(QLocale()));
    properties->setExtraShortC(newProjectShortSetting);
    // The edition has no built-in remote-site hosts: the user's link supplies them (step 8).
    properties->setRemoteSiteOrigin(QString());
    properties->setRemoteSiteApiDomain(QString());
}

void setNewProjectMasks(int dbId)
{
    auto properties = editSingleton<ProjectProperties>(ProjectProperties::singletonId, dbId);
    properties->setResourceCategoryMask(newProjectResourceMask);
    properties->setNetworkPrimaryId(0);
}

// The library function indexes a model uses: its elements' parameters and its hue tables.
std::vector<std::uint32_t> usedLibraryFunctions(const FixtureModel& model)
{
    boost::dynamic_bitset<std::uint64_t> mask;
    for (const FixtureModelElement& element : model.elements())
        element.functionMask(mask);
    for (const HueTable& table : model.hueTables()) {
        if (table.functionNumber >= mask.size())
            mask.resize(std::size_t(table.functionNumber) + 1);
        mask.set(table.functionNumber);
    }
    std::vector<std::uint32_t> functions;
    for (auto bit = mask.find_first(); bit != mask.npos; bit = mask.find_next(bit))
        functions.push_back(std::uint32_t(bit));
    return functions;
}

// The project function named like that, as this transaction sees typed array 1.
Archive::ObjectId findProjectFunction(const QString& name, int dbId)
{
    auto functions = Archive::ObjectIterator<Function>::withPendingEdits(dbId);
    while (functions.next()) {
        if (functions.get()->name() == name)
            return functions.id();
    }
    return Archive::INVALID_OBJECT;
}

struct FixtureImportContext
{
    std::uint32_t nextFunctionId = firstImportedFunctionId;
    std::map<std::uint32_t, std::uint32_t> functionMap;
    std::uint32_t customModelCount = 0;
};

void mapModelFunctions(const FixtureModel& model, const FunctionList& libraryFunctions,
                       FixtureImportContext& context, int dbId)
{
    for (const std::uint32_t index : usedLibraryFunctions(model)) {
        if (context.functionMap.count(index) != 0)
            continue;
        const Function* libraryFunction = libraryFunctions.function(int(index));
        const QString name = libraryFunction ? libraryFunction->name() : QString();
        const Archive::ObjectId existing = findProjectFunction(name, dbId);
        if (existing != Archive::INVALID_OBJECT) {
            context.functionMap[index] = existing;
            continue;
        }
        auto function = Archive::ObjectPtr<Function>::create(
            name, libraryFunction ? libraryFunction->category() : std::uint8_t(0));
        Archive::ObjectId id = context.nextFunctionId;
        Archive::addObject(getArrayIdForType<Function>(), id, function, dbId);
        context.functionMap[index] = id;
        ++context.nextFunctionId;
    }
}

void importFixtureTypes(int dbId, const TovikProjectInitialiser& choices,
                        const FixtureLibraryAccess& library)
{
    FixtureImportContext context;
    for (const FixtureModelKey& key : choices.fixtureTypes) {
        const FixtureModel* libraryModel = library.findFixtureModel(key);
        if (libraryModel == nullptr || key.manuId() == skippedManufacturer)
            continue;
        mapModelFunctions(*libraryModel, library.functions(), context, dbId);
        auto model = Archive::ObjectPtr<FixtureModel>::create(*libraryModel);
        if (key.manuId() == FixtureModelKey::customManufacturer && !key.isComplete()) {
            model->spec().key =
                FixtureModelKey::fromValue(FixtureModelKey::customManufacturer +
                                           ((context.customModelCount * 32768u) & 0x1FF8000u));
            ++context.customModelCount;
        }
        model->remapFunctions(context.functionMap);
        addWithNewId(model, dbId);
    }
}

std::uint32_t defaultFadeTimeHundredths(const Preferences& preferences)
{
    const QVariant value = preferences.value(defaultSceneFadeTimePreference);
    const qlonglong milliseconds = value.isValid() ? value.toLongLong() : defaultSceneFadeTimeMs;
    return std::uint32_t(milliseconds / 10);
}

void createFirstSpace(int dbId, const TovikProjectInitialiser& choices,
                      const Preferences& preferences, NewProjectOperations& operations)
{
    const Archive::ObjectId matrixId =
        addWithNewId(Archive::ObjectPtr<PixelMatrix>::create(), dbId);
    Archive::ObjectId samplerId = matrixId;
    Archive::addObject(getArrayIdForType<FixtureSampler>(), samplerId,
                       Archive::ObjectPtr<FixtureSampler>::create(), dbId);

    const QSize size = choices.canvas.size;
    auto space = Archive::ObjectPtr<Space>::create();
    space->setUserId(UserObjectId(1, choices.spaceName));
    space->setOutline(QPolygonF({QPointF(0, 0), QPointF(size.width(), 0),
                                 QPointF(size.width(), size.height()), QPointF(0, size.height())}));
    space->setPixelMatrixId(matrixId);
    const Archive::ObjectId spaceId = addWithNewId(space, dbId);

    auto layout = Archive::ObjectPtr<Layout>::create();
    layout->setUserId(UserObjectId(1, QString()));
    layout->setSpaceId(spaceId);
    layout->setProperties(choices.canvas);
    std::vector<std::uint32_t> backgroundIds = layout->getBackgroundElementIds();
    for (const BackgroundElement& image : choices.backgroundImages)
        backgroundIds.push_back(
            addWithNewId(Archive::ObjectPtr<BackgroundElement>::create(image), dbId));
    layout->setBackgroundElementIds(backgroundIds);
    addWithNewId(layout, dbId);

    const std::uint32_t staticSceneId = operations.createOffScene(spaceId, dbId);
    operations.setStaticSceneFadeTime(staticSceneId, defaultFadeTimeHundredths(preferences), dbId);
}

// The saved part of the link: both hosts, the site's name and its id (whose presence marks the
// link). The login (user id and token) stays in the shared connection only.
void storeCloudConnection(int dbId, const std::shared_ptr<const CloudConnection>& connection)
{
    if (!connection)
        return;
    const QByteArray& origin = connection->originDomain();
    const int end = origin.indexOf('\0');
    auto properties = editSingleton<ProjectProperties>(ProjectProperties::singletonId, dbId);
    properties->setRemoteSiteOrigin(QString::fromLatin1(end < 0 ? origin : origin.left(end)));
    properties->setRemoteSiteApiDomain(connection->apiDomain());
    properties->setRemoteSiteExtraText(connection->siteName());
    properties->setRemoteSiteLinkText(connection->siteId());

    auto projectConnection =
        editSingleton<ProjectCloudConnection>(ProjectCloudConnection::fixedId, dbId);
    projectConnection->setConnection(std::shared_ptr<const CloudConnection>(connection->clone()));
}

bool daliFeatureInUse(int dbId)
{
    const auto features = Archive::findCurrentObject<GuiFeatures>(GuiFeatures::singletonId, dbId);
    return features && features->state(FeatureDali) != 0;
}

void addUniverse(int dbId, OutputDriverType type, std::uint32_t value)
{
    // Controller 0 is the new controller in a new project.
    addWithNewId(Archive::ObjectPtr<Universe>::create(0u, UniverseAddress(type, value)), dbId);
}

void createController(int dbId, const TovikProjectInitialiser& choices)
{
    auto controller = Archive::ObjectPtr<Controller>::create();
    controller->setKind(newControllerKind);
    controller->setUserId(UserObjectId(1, QString()));
    controller->setSerialNumber(0, choices.controller.name);
    controller->setCapacity(choices.controller.value);
    if (daliFeatureInUse(dbId)) {
        const Archive::ObjectId interfaceId =
            addWithNewId(Archive::ObjectPtr<DaliInterface>::create(), dbId);
        addUniverse(dbId, OutputDriverType::Dali, interfaceId);
        controller->setDaliInterfaceId(interfaceId);
    }
    addWithNewId(controller, dbId);
    addUniverse(dbId, OutputDriverType::Dmx, 0);
    addUniverse(dbId, OutputDriverType::Dmx, 1);
}

void createTagSets(int dbId, const TovikProjectInitialiser& choices,
                   const FlavourDefinition& flavour, NewProjectOperations& operations)
{
    std::uint32_t index = 0;
    for (const std::uint8_t type : choices.tagSetTypes) {
        const std::uint32_t tagSetId = operations.createTagSet(type, flavour, dbId);
        // A type that makes no tag set is passed over; the numbers and colours stay in sequence.
        if (tagSetId == Archive::INVALID_OBJECT)
            continue;
        {
            auto tagSet = editSingleton<TagSet>(tagSetId, dbId);
            UserObjectId userId = tagSet->userObjectId();
            userId.setNumber(index + 1);
            tagSet->setUserObjectId(userId);
            tagSet->setColour(TagSet::colourPalette[index % TagSet::colourPalette.size()]);
        }
        editSingleton<ScheduleViewState>(ScheduleViewState::singletonId, dbId)
            ->setTagSetVisible(tagSetId, true);
        ++index;
    }
}

} // namespace

void applyNewProjectChoices(int dbId, const TovikProjectInitialiser& choices,
                            const FlavourDefinition& flavour, const FixtureLibraryAccess& library,
                            const Preferences& preferences, NewProjectOperations* operations)
{
    if (operations == nullptr)
        operations = NewProjectOperations::instance();
    if (operations == nullptr)
        throw std::logic_error("No new-project operations are installed");

    addBuiltInFunctions(dbId);
    addDefaultPlaybackGroups(dbId);
    setNewProjectProperties(dbId, choices);
    writeDefaultColourList(dbId);
    setNewProjectMasks(dbId);
    importFixtureTypes(dbId, choices, library);
    createFirstSpace(dbId, choices, preferences, *operations);
    storeCloudConnection(dbId, choices.cloudConnection);
    createController(dbId, choices);
    createTagSets(dbId, choices, flavour, *operations);
}
