// Installing and removing IO modules against the project's type tracker: ids handed out per
// kind, recorded in the module and in the tracker in one edit, the invariants between them,
// and the display text of a type key through the stored module names.
#include "model/io_m_type_tracker.h"
#include "model/io_module.h"
#include "model/object_display_names.h"
#include "model/stored_io_module_template_names.h"

#include "array_database_fixture.h"

#include "archive/edit_transaction.h"
#include "archive/object_ptr.h"

#include <gtest/gtest.h>

namespace {

class IoModuleInstallTest : public ModelTest::ArrayDatabaseTest
{
protected:
    const Archive::ArrayDefinition* arrayDefinitions() const override
    {
        static const Archive::ArrayDefinition definitions[] = {
            {0, 0xBFFFFFFFu, QStringLiteral("singletons"), 20},
            {40, 0xBFFFFFFFu, QStringLiteral("io_module"), 20},
            {-1, 0, QString(), 0}};
        return definitions;
    }

    void SetUp() override
    {
        ArrayDatabaseTest::SetUp();
        IoMTypeTracker tracker;
        tracker.initialise(IoMTypeTracker::projectIdCount, IoMTypeTracker::projectIdCount,
                           IoMTypeTracker::projectIdCount);
        add(tracker, IoMTypeTracker::singletonId);
    }

    static IoModule gateModule(const QString& shortName)
    {
        IoModule module;
        module.configuration().setShortName(shortName);
        IoMTriggerConditionActionTemplate line, opened, open;
        line.name = QStringLiteral("Line received");
        opened.name = QStringLiteral("Port opened");
        open.name = QStringLiteral("Open");
        module.configuration().setTemplates(16, {line, opened});
        module.configuration().setTemplates(18, {open});
        return module;
    }

    // Adds the module and gives each of its templates a type id, all in one edit.
    Archive::ObjectId install(const IoModule& module, Archive::ObjectId id)
    {
        Archive::EditTransaction transaction(dbId);
        Archive::addObject(40, id, Archive::ObjectPtr<IoModule>::create(module), dbId);
        auto tracker = Archive::ObjectPtr<IoMTypeTracker>::edit(IoMTypeTracker::singletonId, dbId);
        auto pending = Archive::ObjectPtr<IoModule>::edit(id, dbId);
        for (const auto& entry : pending->configuration().templates()) {
            for (std::uint16_t index = 0; index < entry.second.size(); ++index) {
                const std::uint16_t typeId = tracker->allocateId(entry.first, std::int32_t(id));
                pending->assignTemplateId(IoMTypeKey(entry.first, typeId), index);
            }
        }
        tracker->registerModule(std::int32_t(id), dbId);
        transaction.commit();
        return id;
    }

    void uninstall(Archive::ObjectId id)
    {
        Archive::EditTransaction transaction(dbId);
        auto tracker = Archive::ObjectPtr<IoMTypeTracker>::edit(IoMTypeTracker::singletonId, dbId);
        tracker->releaseModule(std::int32_t(id), dbId);
        Archive::ObjectPtr<IoModule>::edit(id, dbId)->clearTemplateIds();
        transaction.commit();
    }

    Archive::ConstObjectPtr<IoMTypeTracker> tracker() const
    {
        return Archive::findObject<IoMTypeTracker>(IoMTypeTracker::singletonId, dbId);
    }

    // An owned key's bit is clear, and every key of each module is owned by it.
    void expectInvariants(std::initializer_list<Archive::ObjectId> modules) const
    {
        const auto types = tracker();
        std::size_t keys = 0;
        for (const auto& owner : types->typeOwners())
            EXPECT_FALSE(types->freeIds().at(owner.first.kind).test(owner.first.id))
                << owner.first.kind << "/" << owner.first.id;
        for (const Archive::ObjectId id : modules) {
            const auto module = Archive::findObject<IoModule>(id, dbId);
            for (const auto& entry : module->templateIndices()) {
                EXPECT_EQ(types->ownerOf(entry.first), std::int32_t(id));
                EXPECT_EQ(module->templateId(entry.first.kind, entry.second), entry.first.id);
                ++keys;
            }
        }
        EXPECT_EQ(types->typeOwners().size(), keys);
    }
};

} // namespace

TEST_F(IoModuleInstallTest, InstalledModulesOwnDistinctIdsPerKindAndGiveThemBack)
{
    const Archive::ObjectId gate = install(gateModule(QStringLiteral("Gate")), 3);
    const Archive::ObjectId door = install(gateModule(QString()), 4);
    expectInvariants({gate, door});
    const auto first = Archive::findObject<IoModule>(gate, dbId);
    const auto second = Archive::findObject<IoModule>(door, dbId);
    EXPECT_EQ(first->templateId(16, 0), 0);
    EXPECT_EQ(first->templateId(16, 1), 1);
    EXPECT_EQ(first->templateId(18, 0), 0);
    EXPECT_EQ(second->templateId(16, 0), 2);
    EXPECT_EQ(second->findTemplate(IoMTypeKey(16, 3)).name, QStringLiteral("Port opened"));

    const StoredIoModuleTemplateNames names(dbId);
    EXPECT_EQ(names.moduleTitle(gate), QStringLiteral("Gate"));
    EXPECT_TRUE(names.moduleTitle(99).isEmpty());
    EXPECT_TRUE(names.templateNames(99, 16).empty());
    EXPECT_EQ(names.templateNames(gate, 18), std::vector<QString>{QStringLiteral("Open")});
    EXPECT_EQ(ioModuleTemplateText(IoMTypeKey(16, 0), names),
              QStringLiteral("Gate: Line received"));
    EXPECT_EQ(ioModuleTemplateText(IoMTypeKey(16, 2), names), QStringLiteral("Line received"));
    EXPECT_TRUE(ioModuleTemplateText(IoMTypeKey(17, 0), names).isEmpty());

    uninstall(gate);
    expectInvariants({gate, door});
    EXPECT_EQ(tracker()->ownerOf(IoMTypeKey(16, 0)), -1);
    EXPECT_TRUE(ioModuleTemplateText(IoMTypeKey(16, 0), names).isEmpty());
    // The ids given back are the lowest free ones again.
    const Archive::ObjectId again = install(gateModule(QStringLiteral("Gate")), 5);
    expectInvariants({gate, door, again});
    EXPECT_EQ(Archive::findObject<IoModule>(again, dbId)->templateId(16, 1), 1);
    EXPECT_EQ(Archive::findObject<IoModule>(again, dbId)->templateId(18, 0), 0);
}
