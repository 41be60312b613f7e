// The output settings model on an activated engine with a real project (controller 0 of kind
// 7): values read at activation and followed through the controller's change signal, one undo
// step per edit with its text, merged address and VLAN edits, the checks of the alternate
// address with the action that switches it off, mirroring that takes DMX 2 away, and the sACN
// password's length limit.
#include "property_models/configure_outputs_property_model.h"
#include "property_models/property_model_engine_services.h"

#include "appengine/engine_project_test.h"
#include "property_signal_log.h"

#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "appengine/engine_service_factories.h"
#include "appengine/usage_tracker.h"
#include "operations/universe_operations.h"

#include "model/controller.h"
#include "model/project_properties.h"
#include "model/universe.h"

#include "archive/object_change_signal.h"

#include <QAction>
#include <QUndoStack>

namespace {

using Model = ConfigureOutputsPropertyModel;

class ConfigureOutputsPropertyModelTest : public EngineTest::EngineProjectTest
{
protected:
    void SetUp() override
    {
        EngineTest::EngineProjectTest::SetUp();
        addController();
        activate();
        model = engineConfigureOutputsModel(*engine);
        ASSERT_NE(model, nullptr);
    }

    void registerServices() override
    {
        registerUndoEngineServices();
        registerPropertyModelEngineServices();
    }

    // The project's controller: a model of kind 7, which has every output setting.
    void addController()
    {
        Archive::EditTransaction transaction(project->databaseId());
        if (!Archive::findCurrentObject<Controller>(0)) {
            auto controller = Archive::ObjectPtr<Controller>::create();
            controller->setKind(7);
            Archive::ObjectId id = 0;
            Archive::addObject(getArrayIdForType<Controller>(), id, controller);
        }
        transaction.commit();
    }

    QUndoStack& stack() const { return engineUndoManager(*engine)->projectStack(); }

    static ObjectSlot controllerSlot()
    {
        return Archive::ConstObjectPtr<Controller>::find(0).slot();
    }
    static ObjectSlot propertiesSlot()
    {
        return Archive::ConstObjectPtr<ProjectProperties>::find(0).slot();
    }
    static Archive::ConstObjectPtr<Controller> controller()
    {
        return Archive::ConstObjectPtr<Controller>::find(0);
    }

    // Runs the change and hands the engine the controller's and the properties' change signals,
    // as the application's watches do after a commit.
    template <class Change> auto forwarding(Change change)
    {
        const ObjectSlot oldController = controllerSlot();
        const ObjectSlot oldProperties = propertiesSlot();
        auto result = change();
        const int dbId = project->databaseId();
        engine->onControllerChanged(
            Archive::ObjectChangeSignal(dbId, 19, 0, controllerSlot(), oldController));
        engine->onProjectPropertiesChanged(
            Archive::ObjectChangeSignal(dbId, 0, 0, propertiesSlot(), oldProperties));
        return result;
    }
    bool set(int id, const QVariant& value)
    {
        return forwarding([&] { return model->setValue(id, value); });
    }
    void undo()
    {
        forwarding([&] {
            stack().undo();
            return true;
        });
    }
    void redo()
    {
        forwarding([&] {
            stack().redo();
            return true;
        });
    }
    void setAlternate(const char* address, const char* mask)
    {
        set(Model::AlternateIpAddress, QVariant::fromValue(QHostAddress(QString(address))));
        set(Model::AlternateSubnetMask, QVariant::fromValue(QHostAddress(QString(mask))));
    }

    Model* model = nullptr;
};

TEST_F(ConfigureOutputsPropertyModelTest, ActivationReadsTheControllerAndTheProtocolIsLocal)
{
    EXPECT_EQ(model->propertyIds(), (std::vector<int>{0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(model->value(Model::RefreshRate).value<DmxRefreshRate>(),
              DmxRefreshRate(controller()->dmxRefreshRate()));
    EXPECT_EQ(model->value(Model::ArtPollEnabled).toBool(), !controller()->getArtnetPollDisabled());
    EXPECT_EQ(model->value(Model::AddressProblems).toUInt(), 0u);
    EXPECT_FALSE(model->value(13).isValid());
    EXPECT_EQ(model->flags(13), Model::Flags(Model::Enabled | Model::Visible));
    EXPECT_FALSE(model->setValue(13, 1));
    EXPECT_FALSE(model->setValue(Model::AddressProblems, 4));
    EXPECT_EQ(model->action(1), nullptr);

    PropertySignalLog log(*model);
    EXPECT_TRUE(model->setValue(Model::ShownProtocol, QVariant::fromValue(OutputDriverType::Sacn)));
    EXPECT_FALSE(
        model->setValue(Model::ShownProtocol, QVariant::fromValue(OutputDriverType::Sacn)));
    EXPECT_EQ(model->value(Model::ShownProtocol).value<OutputDriverType>(), OutputDriverType::Sacn);
    EXPECT_EQ(log.values, std::vector<int>{0});
    EXPECT_EQ(log.flags, std::vector<int>{12});
    EXPECT_EQ(stack().count(), 0);
}

TEST_F(ConfigureOutputsPropertyModelTest, EachEditIsOneStepWithItsText)
{
    struct Edit
    {
        int id;
        QVariant value;
        const char* text;
    };
    const bool artPoll = model->value(Model::ArtPollEnabled).toBool();
    const Edit edits[] = {
        {Model::RefreshRate, QVariant::fromValue(DmxRefreshRate::Fast), "Set Refresh Rate"},
        {Model::UseAlternateIp, true, "Use Alternate IP Address"},
        {Model::ArtNetBroadcastDisabled, true, "Set Art-Net Broadcast Disabled"},
        {Model::ArtPollEnabled, !artPoll, "Set ArtPoll Enabled"},
        {Model::ArtSyncEnabled, true, "Set ArtSync Enabled"},
        {Model::KinetSyncEnabled, true, "Set KiNET Sync Enabled"},
        {Model::VlanTag, 12, "Set VLAN Tag"},
        {Model::SecureSacnPassword, QStringLiteral("s3cret-pass"), "Set secure sACN password"},
    };
    for (const Edit& edit : edits) {
        const int before = stack().count();
        EXPECT_TRUE(set(edit.id, edit.value)) << edit.text;
        ASSERT_EQ(stack().count(), before + 1) << edit.text;
        EXPECT_EQ(stack().text(before), QString::fromLatin1(edit.text));
        EXPECT_EQ(model->value(edit.id), edit.value) << edit.text;
        // The same value again changes nothing.
        EXPECT_FALSE(set(edit.id, edit.value)) << edit.text;
    }
    // ArtPoll enabled is stored as its opposite.
    EXPECT_EQ(controller()->getArtnetPollDisabled(), artPoll);
    EXPECT_EQ(controller()->vlanTag(0), 12);
    EXPECT_EQ(Archive::ConstObjectPtr<ProjectProperties>::find(0)->getSecureSacnPassword(),
              QStringLiteral("s3cret-pass"));
    // Undo follows back through the change signals.
    PropertySignalLog log(*model);
    undo();
    EXPECT_EQ(log.values, std::vector<int>{12});
    EXPECT_TRUE(model->value(Model::SecureSacnPassword).toString().isEmpty());
}

TEST_F(ConfigureOutputsPropertyModelTest, AddressEditsMergeRefreshRateEditsDoNot)
{
    set(Model::UseAlternateIp, true);
    const int start = stack().count();
    setAlternate("10.0.0.5", "255.0.0.0");
    set(Model::AlternateIpAddress, QVariant::fromValue(QHostAddress(QStringLiteral("10.0.0.6"))));
    set(Model::AlternateIpAddress, QStringLiteral("10.0.0.7"));
    // The address, the mask, then the two successive address edits as one step.
    EXPECT_EQ(stack().count(), start + 3);
    EXPECT_EQ(controller()->ipAddress(), 0x0A000007u);
    set(Model::RefreshRate, QVariant::fromValue(DmxRefreshRate::Slow));
    set(Model::RefreshRate, QVariant::fromValue(DmxRefreshRate::Fast));
    EXPECT_EQ(stack().count(), start + 5);
    // VLAN edits merge, and one undo goes back to the tag before the first.
    const int vlanStart = stack().count();
    for (const int tag : {5, 6, 7})
        set(Model::VlanTag, tag);
    EXPECT_EQ(stack().count(), vlanStart + 1);
    undo();
    EXPECT_EQ(controller()->vlanTag(0), 0);
    redo();
    EXPECT_EQ(controller()->vlanTag(0), 7);
    EXPECT_EQ(model->value(Model::VlanTag).toInt(), 7);
    // An address that is no address is written as 0.
    set(Model::AlternateSubnetMask, QStringLiteral("not an address"));
    EXPECT_EQ(controller()->subnetMask(), 0u);
}

TEST_F(ConfigureOutputsPropertyModelTest, AlternateAddressProblemsAndTheFixAction)
{
    struct Case
    {
        const char* address;
        const char* mask;
        unsigned problems;
    };
    set(Model::UseAlternateIp, true);
    const Case cases[] = {
        {"192.168.1.0", "255.255.255.0", 0x08}, {"192.168.1.255", "255.255.255.0", 0x10},
        {"127.0.0.5", "255.0.0.0", 0x02},       {"10.0.0.5", "255.0.255.0", 0x04},
        {"0.0.0.0", "255.0.0.0", 0x01},         {"10.0.0.5", "255.0.0.0", 0},
    };
    QAction* fix = model->action(Model::FixAlternateIp);
    ASSERT_NE(fix, nullptr);
    EXPECT_EQ(fix->text(), QStringLiteral("Fix the alternate IP"));
    for (const Case& c : cases) {
        setAlternate(c.address, c.mask);
        EXPECT_EQ(model->value(Model::AddressProblems).toUInt(), c.problems) << c.address;
        EXPECT_EQ(fix->isEnabled(), c.problems != 0) << c.address;
        EXPECT_EQ(model->flags(Model::AddressProblems),
                  c.problems ? Model::Flags(Model::Enabled | Model::Visible)
                             : Model::Flags(Model::Enabled))
            << c.address;
    }
    setAlternate("127.0.0.5", "255.0.0.0");
    ASSERT_TRUE(fix->isEnabled());
    const int before = stack().count();
    forwarding([&] {
        fix->trigger();
        return true;
    });
    ASSERT_EQ(stack().count(), before + 1);
    EXPECT_EQ(stack().text(before), QStringLiteral("Use Alternate IP Address"));
    EXPECT_FALSE(controller()->useAlternateIp());
    // Off: no problems whatever the address, and the address fields are shown but not enabled.
    EXPECT_EQ(model->value(Model::AddressProblems).toUInt(), 0u);
    EXPECT_FALSE(fix->isEnabled());
    for (const int id : {Model::AlternateIpAddress, Model::AlternateSubnetMask, Model::VlanTag})
        EXPECT_EQ(model->flags(id), Model::Flags(Model::Visible)) << id;
    undo();
    EXPECT_EQ(model->value(Model::AddressProblems).toUInt(), 0x02u);
    EXPECT_EQ(model->flags(Model::VlanTag), Model::Flags(Model::Enabled | Model::Visible));
}

TEST_F(ConfigureOutputsPropertyModelTest, PasswordLongerThan32CharactersIsRefused)
{
    const QString longest(32, QLatin1Char('p'));
    EXPECT_FALSE(set(Model::SecureSacnPassword, longest + QLatin1Char('p')));
    EXPECT_EQ(stack().count(), 0);
    EXPECT_TRUE(set(Model::SecureSacnPassword, longest));
    EXPECT_EQ(model->value(Model::SecureSacnPassword).toString(), longest);
    // The undo text never carries the password.
    EXPECT_FALSE(stack().text(0).contains(longest));
}

TEST_F(ConfigureOutputsPropertyModelTest, VlanTagsOutsideTheirRangeAreRefused)
{
    ASSERT_TRUE(set(Model::VlanTag, 4094));
    ASSERT_EQ(stack().count(), 1);
    // 65541 would become 5 if cut to 16 bits; -1 and text are no tag at all.
    for (const QVariant& tag : {QVariant(4095), QVariant(5000), QVariant(65541), QVariant(70000),
                                QVariant(-1), QVariant(QStringLiteral("ten"))}) {
        EXPECT_FALSE(set(Model::VlanTag, tag)) << tag.toString().toStdString();
        EXPECT_EQ(stack().count(), 1) << tag.toString().toStdString();
        EXPECT_EQ(controller()->vlanTag(0), 4094) << tag.toString().toStdString();
    }
    EXPECT_EQ(model->value(Model::VlanTag).toInt(), 4094);
    EXPECT_TRUE(set(Model::VlanTag, 0));
    EXPECT_EQ(controller()->vlanTag(0), 0);
}

TEST_F(ConfigureOutputsPropertyModelTest, RefreshRatesOtherThanTheThreeAreRefused)
{
    ASSERT_TRUE(set(Model::RefreshRate, QVariant::fromValue(DmxRefreshRate::Fast)));
    ASSERT_EQ(stack().count(), 1);
    for (const QVariant& rate : {QVariant(3), QVariant(7), QVariant(255), QVariant(300)}) {
        EXPECT_FALSE(set(Model::RefreshRate, rate)) << rate.toInt();
        EXPECT_EQ(stack().count(), 1) << rate.toInt();
        EXPECT_EQ(controller()->dmxRefreshRate(), std::uint8_t(DmxRefreshRate::Fast))
            << rate.toInt();
    }
    EXPECT_TRUE(set(Model::RefreshRate, 0));
    EXPECT_EQ(controller()->dmxRefreshRate(), std::uint8_t(DmxRefreshRate::Slow));
}

TEST_F(ConfigureOutputsPropertyModelTest, MirroringTakesDmx2AwayAndUndoBringsItBack)
{
    Archive::ObjectId dmx2 = UsageTracker::findUniverseByAddress(0, {OutputDriverType::Dmx, 1});
    if (dmx2 == Archive::INVALID_OBJECT) {
        Archive::EditTransaction transaction(project->databaseId());
        dmx2 = PendaxOperations::createUniverse(0, {OutputDriverType::Dmx, 1});
        transaction.commit();
    }
    ASSERT_FALSE(controller()->isDmxMirrored());
    EXPECT_TRUE(set(Model::MirrorDmx, true));
    EXPECT_EQ(stack().text(stack().count() - 1), QStringLiteral("Set DMX Mirrored"));
    EXPECT_TRUE(controller()->isDmxMirrored());
    EXPECT_TRUE(model->value(Model::MirrorDmx).toBool());
    EXPECT_FALSE(Archive::ConstObjectPtr<Universe>::find(dmx2));
    undo();
    EXPECT_FALSE(model->value(Model::MirrorDmx).toBool());
    EXPECT_TRUE(Archive::ConstObjectPtr<Universe>::find(dmx2));
    redo();
    EXPECT_FALSE(Archive::ConstObjectPtr<Universe>::find(dmx2));
    // Ending the mirroring makes a new DMX 2 universe.
    EXPECT_TRUE(set(Model::MirrorDmx, false));
    EXPECT_NE(UsageTracker::findUniverseByAddress(0, {OutputDriverType::Dmx, 1}),
              Archive::INVALID_OBJECT);
}

TEST_F(ConfigureOutputsPropertyModelTest, MirroringOnAControllerThatCannotMirrorKeepsDmx2)
{
    Archive::ObjectId dmx2 = UsageTracker::findUniverseByAddress(0, {OutputDriverType::Dmx, 1});
    if (dmx2 == Archive::INVALID_OBJECT) {
        Archive::EditTransaction transaction(project->databaseId());
        dmx2 = PendaxOperations::createUniverse(0, {OutputDriverType::Dmx, 1});
        transaction.commit();
    }
    struct Case
    {
        HardwareType kind;
        std::uint32_t capacity;
    };
    // Kind 1 mirrors only with 512 channels; kinds 2 and 4 never.
    for (const Case& c : {Case{2, 512}, Case{4, 512}, Case{1, 1024}}) {
        {
            Archive::EditTransaction transaction(project->databaseId());
            auto edited = Archive::ObjectPtr<Controller>::edit(0);
            edited->setKind(c.kind);
            edited->setCapacity(c.capacity);
            transaction.commit();
        }
        ASSERT_EQ(controller()->kind(), c.kind);
        const int before = stack().count();
        EXPECT_FALSE(set(Model::MirrorDmx, true)) << int(c.kind);
        EXPECT_EQ(stack().count(), before) << int(c.kind);
        EXPECT_FALSE(controller()->isDmxMirrored()) << int(c.kind);
        EXPECT_TRUE(Archive::ConstObjectPtr<Universe>::find(dmx2)) << int(c.kind);
    }
}

TEST_F(ConfigureOutputsPropertyModelTest, ASettingTheControllerModelLacksIsRefusedUnpushed)
{
    struct Case
    {
        HardwareType kind;
        int property;
        QVariant value;
    };
    const QVariant address = QVariant::fromValue(QHostAddress(QStringLiteral("10.0.0.9")));
    const Case lacking[] = {
        {6, Model::RefreshRate, QVariant::fromValue(DmxRefreshRate::Fast)},
        {8, Model::AlternateIpAddress, address},
        {9, Model::AlternateSubnetMask, address},
        {2, Model::UseAlternateIp, true},
        {4, Model::VlanTag, 12},
        {5, Model::UseAlternateIp, true},
    };
    for (const Case& c : lacking) {
        {
            Archive::EditTransaction transaction(project->databaseId());
            Archive::ObjectPtr<Controller>::edit(0)->setKind(c.kind);
            transaction.commit();
        }
        ASSERT_EQ(controller()->kind(), c.kind);
        const int before = stack().count();
        EXPECT_FALSE(set(c.property, c.value)) << int(c.kind) << " " << c.property;
        EXPECT_EQ(stack().count(), before) << int(c.kind) << " " << c.property;
    }
    // The Art-Net, KiNET and sACN settings exist on every model.
    EXPECT_TRUE(set(Model::ArtSyncEnabled, true));
    EXPECT_TRUE(set(Model::SecureSacnPassword, QStringLiteral("s3cret")));
    // And a model with the setting still takes it.
    {
        Archive::EditTransaction transaction(project->databaseId());
        Archive::ObjectPtr<Controller>::edit(0)->setKind(3);
        transaction.commit();
    }
    EXPECT_TRUE(set(Model::VlanTag, 12));
}

} // namespace
