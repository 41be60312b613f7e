// The shared ground of the project fix-up tests: a project database from the kind table, the
// legacy data an older reader would have left, doubles of the fix-ups' services, of the fixture
// library and of the Off-scene and outline operations, a helper that runs one step at an
// archive version in a committed transaction of its own and one that runs every fix-up.
#pragma once

#include "project/fixture_library_access.h"
#include "project/fixup_context.h"
#include "project/fixup_services.h"
#include "project/fixup_steps.h"
#include "project/new_project_operations.h"
#include "project/project_fixups.h"

#include "support/kind_table_database.h"

#include "archive/object_access.h"
#include "archive/object_iterator.h"
#include "archive/object_ptr.h"

#include "model/fixture.h"
#include "model/fixture_model.h"
#include "model/function_list.h"
#include "model/legacy_streamed_data.h"
#include "model/output_mask.h"
#include "model/programming/scene.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"
#include "model/space.h"

#include "archive/edit_transaction.h"

#include <QDateTime>
#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <QUuid>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

// Records what the fix-ups ask of their services and answers with fixed values.
class FixupServicesDouble : public FixupServices
{
public:
    // The unsupported-fixture warning also goes to the user interface when one is given.
    explicit FixupServicesDouble(AppUserInterface* userInterface = nullptr)
        : FixupServices(userInterface)
    {
    }

    struct MaskBuild
    {
        QSize size;
        std::int32_t valueA;
        std::int32_t valueB;
        bool operator==(const MaskBuild& other) const
        {
            return size == other.size && valueA == other.valueA && valueB == other.valueB;
        }
    };

    // Model key as the library compares it (lower case, a-z and 0-9 only) -> display name.
    std::map<QString, QString> kinetModels;
    std::vector<std::uint32_t> builtTagSets;
    int locationRequests = 0;
    std::vector<MaskBuild> maskBuilds;
    std::uint32_t nextRandomWord = 0x5EED0001u;
    int warnings = 0;
    // Station model id -> the device-type code of its remote device.
    std::map<QUuid, std::uint8_t> stationCodes;

    std::optional<QString> kinetPowerSupplyModel(const QString& modelKey) const override
    {
        QString compared;
        for (const QChar c : modelKey.toLower())
            if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
                compared.append(c);
        const auto found = kinetModels.find(compared);
        if (found == kinetModels.end())
            return std::nullopt;
        return found->second;
    }
    void buildTagSet(std::uint32_t tagSetId, int) override { builtTagSets.push_back(tagSetId); }
    void setLocationFromProject(int) override { ++locationRequests; }
    // The answer of resolveAstroTime when set; else the date at notBefore.
    std::function<QDateTime(const Scheduling::AstroTime&, const QDate&, const QTime&)> sunTimes;
    QDateTime resolveAstroTime(const Scheduling::AstroTime& time, const QDate& date,
                               const QTime& notBefore) override
    {
        return sunTimes ? sunTimes(time, date, notBefore) : QDateTime(date, notBefore);
    }
    void buildAdjustmentMask(OutputMask& mask, const QSize& size, std::int32_t valueA,
                             std::int32_t valueB) override
    {
        maskBuilds.push_back({size, valueA, valueB});
        mask.kind = OutputMask::ParametricMask;
        mask.parameter1 = std::uint8_t(valueA);
        mask.parameter2 = std::uint8_t(valueB);
        mask.imageName.clear();
    }
    std::uint8_t stationModelCodeFromId(const QUuid& modelId) const override
    {
        const auto found = stationCodes.find(modelId);
        return found == stationCodes.end() ? std::uint8_t(255) : found->second;
    }
    std::uint32_t randomWord() override { return nextRandomWord++; }
    void warnUnsupportedFixtureTypes() override
    {
        ++warnings;
        FixupServices::warnUnsupportedFixtureTypes();
    }
};

// A fixture library with manufacturer names and the models a test gives it.
class FixupLibraryDouble : public FixtureLibraryAccess
{
public:
    std::map<std::uint16_t, QString> manufacturers;
    std::map<std::uint32_t, const FixtureModel*> models;

    const FixtureModel* findFixtureModel(const FixtureModelKey& key) const override;
    const FunctionList& functions() const override { return m_functions; }
    QString manufacturerName(std::uint16_t manufacturerId) const override
    {
        const auto found = manufacturers.find(manufacturerId);
        if (found != manufacturers.end())
            return found->second;
        return QStringLiteral("Unknown manufacturer (Id %1)").arg(manufacturerId);
    }
    int installedSource(const FixtureModelKey&) const override { return -1; }
    QString fixtureFilePath(const FixtureModelKey&) const override { return {}; }

private:
    FunctionList m_functions;
};

class FixupStepTest : public KindTableDatabaseTest
{
protected:
    using Step = void (*)(FixupContext&);

    // Runs the step as a project of the version, with the shared working data of context
    // (left by earlier steps), in a transaction of its own that is committed; the working data
    // the step leaves goes back into the shared data.
    void runStep(Step step, quint16 archiveVersion)
    {
        edit([&] {
            FixupContext run(dbId, archiveVersion, legacy, projectFolder,
                             reportTimelines ? &timelineChanges : nullptr, library, services);
            copyWorkingData(shared, run);
            step(run);
            copyWorkingData(run, shared);
        });
    }

    // The working data one step leaves for a later one (the members of FixupContext that the
    // shared data mirrors).
    template <class From, class To> static void copyWorkingData(const From& from, To& to)
    {
        to.videoControllerLayouts = from.videoControllerLayouts;
        to.daliFixtures = from.daliFixtures;
        to.modelFixtureKeys = from.modelFixtureKeys;
        to.triggerIds = from.triggerIds;
        to.featureFlagA = from.featureFlagA;
        to.featureFlagB = from.featureFlagB;
    }

    // Adds the object in a committed transaction of its own; its id.
    template <class T>
    Archive::ObjectId addCommitted(Archive::ObjectPtr<T> object,
                                   Archive::ObjectId id = Archive::INVALID_OBJECT)
    {
        edit([&] { Archive::addObject(getArrayIdForType<T>(), id, object, dbId); });
        return id;
    }
    // A committed fixture model with that many element definitions.
    Archive::ObjectId addFixtureModel(int elements)
    {
        auto model = Archive::ObjectPtr<FixtureModel>::create();
        std::vector<FixtureModelElement> definitions(static_cast<std::size_t>(elements));
        for (int i = 0; i < elements; ++i)
            definitions[std::size_t(i)].index = std::uint16_t(i);
        model->setElements(definitions);
        return addCommitted(model);
    }
    // A committed fixture of the model, with one element object per definition.
    Archive::ObjectId addFixture(Archive::ObjectId modelId)
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        edit([&] {
            Archive::addObject(getArrayIdForType<Fixture>(), id,
                               Archive::ObjectPtr<Fixture>::create(), dbId);
            Archive::ObjectPtr<Fixture>::edit(id, dbId)->setModel(modelId);
        });
        return id;
    }
    // A committed timeline with one element that plays the targets; its id goes to elementId.
    Archive::ObjectId addTimelineWithTargets(const std::set<FixOrGroupKey>& targets,
                                             std::uint32_t* elementId)
    {
        TimelineEl el;
        el.linkedRows = targets;
        auto timeline = Archive::ObjectPtr<Timeline>::create();
        timeline->setLength(10000);
        TimelineBuilder::Operations ops;
        *elementId = timeline->addElement(el, 0, 1000, 0, 0, Timeline::noElement,
                                          TimelineFragment::noFrameArray, ops);
        return addCommitted(timeline);
    }
    template <class T> Archive::ConstObjectPtr<T> committed(Archive::ObjectId id)
    {
        return Archive::ConstObjectPtr<T>::find(id, dbId);
    }
    // The committed objects of T's class in id order.
    template <class T> std::vector<Archive::ConstObjectPtr<T>> committedObjects()
    {
        std::vector<Archive::ConstObjectPtr<T>> all;
        Archive::ObjectIterator<T> iterator(dbId);
        while (iterator.next())
            all.push_back(iterator.get());
        return all;
    }
    template <class T> std::uint32_t countOf()
    {
        return Archive::objectCount(getArrayIdForType<T>(), dbId);
    }
    template <class T> std::vector<Archive::ObjectId> committedIds()
    {
        std::vector<Archive::ObjectId> ids;
        for (const auto& object : committedObjects<T>())
            ids.push_back(object.id());
        return ids;
    }

    LegacyStreamedData legacy;
    QString projectFolder;
    FixupServicesDouble services;
    FixupLibraryDouble library;
    bool reportTimelines = false;
    TimelineChangeReport timelineChanges;

    // The working data the earlier steps of a run would have left.
    struct SharedData
    {
        bitvector videoControllerLayouts = bitvector(FixupContext::layoutIdCount);
        bitvector daliFixtures = bitvector(FixupContext::fixtureIdCount);
        std::map<std::uint32_t, std::map<std::uint32_t, FixOrGroupKey>> modelFixtureKeys;
        std::map<std::uint16_t, std::uint32_t> triggerIds;
        bool featureFlagA = false;
        bool featureFlagB = false;
    } shared;
};

// The Off scene and the outline operations done directly on the objects.
class NewProjectOperationsDouble : public NewProjectOperations
{
public:
    std::uint32_t createTagSet(std::uint8_t, const FlavourDefinition&, int) override
    {
        return Archive::INVALID_OBJECT;
    }
    std::uint32_t createOffScene(std::uint32_t spaceId, int dbId) override
    {
        Archive::ObjectId staticSceneId = Archive::INVALID_OBJECT;
        Archive::addObject(getArrayIdForType<StaticScene>(), staticSceneId,
                           Archive::ObjectPtr<StaticScene>::create(), dbId);
        auto scene = Archive::ObjectPtr<Scene>::create();
        scene->setType(Scene::Off);
        scene->setLocation(SpaceLocation(spaceId, QPointF(0, 0)));
        scene->setContent(staticSceneId);
        Archive::ObjectId sceneId = Archive::INVALID_OBJECT;
        Archive::addObject(getArrayIdForType<Scene>(), sceneId, scene, dbId);
        return staticSceneId;
    }
    void setStaticSceneFadeTime(std::uint32_t, std::uint32_t, int) override {}
    QPolygonF spacePolygon(const Space& space) const override
    {
        const std::vector<QPointF>& outline = space.getOutline();
        return QPolygonF(QVector<QPointF>(outline.begin(), outline.end()));
    }
    void copySpaceOutline(Space& space, const QPolygonF& outline) const override
    {
        space.setOutline(outline);
    }
};

// Whole runs of the fix-ups, with the operations installed and a working folder of its own
// (the resource step of archives up to version 61 writes into it).
class FixupProjectTest : public FixupStepTest
{
protected:
    void SetUp() override
    {
        FixupStepTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        projectFolder = folder.path();
        NewProjectOperations::setInstance(&operations);
    }
    void TearDown() override
    {
        NewProjectOperations::setInstance(nullptr);
        FixupStepTest::TearDown();
    }

    // Runs every fix-up for the version and commits; the steps that ran.
    std::vector<int> fixup(quint16 version)
    {
        std::vector<int> steps;
        edit([&] {
            fixupProject(dbId, version, legacy, projectFolder, nullptr, library, services,
                         [&steps](int step) { steps.push_back(step); });
        });
        return steps;
    }
    // A committed fixture that names the model (without element objects).
    Archive::ObjectId addPlainFixture(std::uint32_t modelId, std::uint8_t daliType,
                                      std::uint32_t number = 1)
    {
        auto fixture = Archive::ObjectPtr<Fixture>::create();
        fixture->setFixtureModelId(modelId);
        fixture->setDaliType(daliType);
        fixture->setUserId(UserObjectId(number, QString()));
        return addCommitted(fixture);
    }

    QTemporaryDir folder;
    NewProjectOperationsDouble operations;
};

inline const FixtureModel* FixupLibraryDouble::findFixtureModel(const FixtureModelKey& key) const
{
    const auto found = models.find(key.value());
    return found == models.end() ? nullptr : found->second;
}
