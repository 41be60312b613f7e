// The project fix-ups over a project database made from the project's kind table: doubles of
// the fixture library (manufacturer names), of the services (KiNET types by key, a fixed random
// word, a count of warnings) and of the Off-scene and outline operations, with helpers that add
// the objects of a test-built older project and run the fix-ups in a transaction of their own.
#pragma once

#include "support/kind_table_database.h"

#include "project/fixture_library_access.h"
#include "project/fixup_context.h"
#include "project/fixup_services.h"
#include "project/fixup_steps.h"
#include "project/new_project_operations.h"
#include "project/project_fixups.h"

#include "model/function_list.h"
#include "model/legacy_streamed_data.h"
#include "model/programming/scene.h"
#include "model/programming/static_scene.h"
#include "model/space.h"

#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_iterator.h"
#include "archive/object_ptr.h"

#include <QString>
#include <QTemporaryDir>

#include <map>
#include <vector>

class FixupTestLibrary : public FixtureLibraryAccess
{
public:
    const FixtureModel* findFixtureModel(const FixtureModelKey&) const override { return nullptr; }
    const FunctionList& functions() const override { return functionList; }
    QString manufacturerName(std::uint16_t manufacturerId) const override
    {
        return QStringLiteral("Maker %1").arg(manufacturerId);
    }
    int installedSource(const FixtureModelKey&) const override { return -1; }
    QString fixtureFilePath(const FixtureModelKey&) const override { return QString(); }

    FunctionList functionList;
};

class FixupTestServices : public FixupServices
{
public:
    explicit FixupTestServices(AppUserInterface* userInterface = nullptr)
        : FixupServices(userInterface)
    {
    }

    std::optional<QString> kinetPowerSupplyModel(const QString& modelKey) const override
    {
        const auto found = kinetTypes.find(modelKey);
        if (found == kinetTypes.end())
            return std::nullopt;
        return found->second;
    }
    void buildTagSet(std::uint32_t tagSetId, int) override { builtTagSets.push_back(tagSetId); }
    void setLocationFromProject(int) override {}
    QDateTime resolveAstroTime(const Scheduling::AstroTime&, const QDate& date,
                               const QTime& notBefore) override
    {
        return QDateTime(date, notBefore);
    }
    void buildAdjustmentMask(OutputMask&, const QSize&, std::int32_t, std::int32_t) override {}
    std::uint32_t randomWord() override { return 0x12345678u; }

    // Old type key -> the display name of the KiNET type list.
    std::map<QString, QString> kinetTypes;
    std::vector<std::uint32_t> builtTagSets;
};

// The Off scene and outline operations done directly on the objects.
class FixupTestOperations : public NewProjectOperations
{
public:
    std::uint32_t createTagSet(std::uint8_t, int) override { return Archive::INVALID_OBJECT; }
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

class FixupProjectTest : public KindTableDatabaseTest
{
protected:
    void SetUp() override
    {
        KindTableDatabaseTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        projectFolder = folder.path();
        NewProjectOperations::setInstance(&operations);
    }
    void TearDown() override
    {
        NewProjectOperations::setInstance(nullptr);
        KindTableDatabaseTest::TearDown();
    }

    template <class T>
    Archive::ObjectId add(Archive::ObjectPtr<T> object,
                          Archive::ObjectId id = Archive::INVALID_OBJECT)
    {
        Archive::EditTransaction transaction(dbId);
        Archive::addObject(getArrayIdForType<T>(), id, object, dbId);
        transaction.commit();
        return id;
    }
    template <class T> Archive::ConstObjectPtr<T> current(Archive::ObjectId id)
    {
        return Archive::ConstObjectPtr<T>::findCurrent(id, dbId);
    }
    template <class T> std::vector<Archive::ObjectId> ids()
    {
        std::vector<Archive::ObjectId> found;
        Archive::ObjectIterator<T> objects = Archive::ObjectIterator<T>::withPendingEdits(dbId);
        while (objects.next())
            found.push_back(objects.id());
        return found;
    }

    // Runs every fix-up for the version and commits; the steps that ran.
    std::vector<int> fixup(quint16 version)
    {
        std::vector<int> steps;
        Archive::EditTransaction transaction(dbId);
        fixupProject(dbId, version, legacy, projectFolder, nullptr, library, services,
                     [&steps](int step) { steps.push_back(step); });
        transaction.commit();
        return steps;
    }
    // Runs one step with a context of the version and commits; the context for a look at what
    // the step left for later steps.
    template <class Step> FixupContext runStep(quint16 version, Step step)
    {
        FixupContext context(dbId, version, legacy, projectFolder, nullptr, library, services);
        Archive::EditTransaction transaction(dbId);
        step(context);
        transaction.commit();
        return context;
    }

    LegacyStreamedData legacy;
    // The project's working folder (the resource step of old projects writes into it).
    QTemporaryDir folder;
    QString projectFolder;
    FixupTestLibrary library;
    FixupTestServices services;
    FixupTestOperations operations;
};
