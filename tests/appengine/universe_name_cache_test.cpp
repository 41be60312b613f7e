// Full and short universe names: the table of protocols with the local prefixes and mirroring,
// and which edits drop cached names and announce them.
#include "output/patch_project.h"

#include "appengine/universe_name_cache.h"

#include "model/dali_interface.h"
#include "model/remote_device.h"

#include <QSignalSpy>

using PatchTest::PatchProjectTest;

class UniverseNameCacheTest : public PatchProjectTest
{
protected:
    Archive::ObjectId addDevice(std::uint8_t type, std::uint8_t number, const QString& name)
    {
        auto device = Archive::ObjectPtr<RemoteDevice>::create(RDKey(type, number));
        device->setName(name);
        return addCommitted(device);
    }
    Archive::ObjectId addInterface(std::uint32_t number, const QString& name)
    {
        auto daliInterface = Archive::ObjectPtr<DaliInterface>::create();
        daliInterface->setUserObjectId(UserObjectId(number, name));
        return addCommitted(daliInterface);
    }
    static Archive::ArrayChangeSignal deviceChange(Archive::ObjectId id, const ObjectSlot& before,
                                                   const ObjectSlot& after)
    {
        auto changes = std::make_shared<Archive::ArrayObjectChanges>();
        changes->insert(Archive::ArrayObjectChange{id, after, before});
        return Archive::ArrayChangeSignal(0, 20, changes);
    }
    static std::vector<Archive::ObjectId> announced(const QSignalSpy& spy)
    {
        std::vector<Archive::ObjectId> ids;
        for (const QList<QVariant>& arguments : spy)
            ids.push_back(arguments.at(0).value<Archive::ObjectId>());
        return ids;
    }
    using Names = std::pair<QString, QString>;
    static Names namesOf(UniverseNameCache& names, Archive::ObjectId id)
    {
        return {names.fullName(id), names.shortName(id)};
    }
    static Names names(const char* full, const char* shortName)
    {
        return {QString::fromUtf8(full), QString::fromUtf8(shortName)};
    }

    UniverseNameCache cacheOfNames;
};

TEST_F(UniverseNameCacheTest, NamesByProtocol)
{
    addController(7, 0);
    const auto dmx1 = addUniverse(0, dmx(0));
    const auto sacn = addUniverse(0, {OutputDriverType::Sacn, 4});
    const auto artNet = addUniverse(0, {OutputDriverType::ArtNet, 0x123});
    const auto dovrel = addUniverse(0, {OutputDriverType::OrlumeDovrel, 0});
    const auto hall = addDevice(115, 1, QStringLiteral("Hall"));
    const auto remoteInterface = addInterface(1, QStringLiteral("Bus"));
    const auto remoteDali = addUniverse(0, {OutputDriverType::Dali, remoteInterface});
    const auto localInterface = addInterface(2, QString());
    const auto localDali = addUniverse(0, {OutputDriverType::Dali, localInterface});
    activate();
    edit([&] { UsageTracker::addDaliInterface(remoteInterface, DaliInterfaceOwner{20, hall, 0}); });
    cacheOfNames.activateProject();
    EXPECT_EQ(namesOf(cacheOfNames, dmx1), names("DMX 1", "DMX 1"));
    EXPECT_EQ(namesOf(cacheOfNames, sacn), names("sACN 5", "5"));
    EXPECT_EQ(namesOf(cacheOfNames, artNet), names("Art-Net 1/2/3 (291)", "1/2/3 (291)"));
    EXPECT_EQ(namesOf(cacheOfNames, dovrel), names("Orlume Dovrel", "Orlume Dovrel"));
    EXPECT_EQ(namesOf(cacheOfNames, remoteDali), names("Hall Port 1", "Port 1"));
    EXPECT_EQ(namesOf(cacheOfNames, localDali), names("Local DALI", "DALI"));
    EXPECT_TRUE(cacheOfNames.fullName(999).isEmpty());
}

TEST_F(UniverseNameCacheTest, LocalDmxWithARemoteDmxDeviceAndMirroring)
{
    addController(7, 0);
    const auto dmx1 = addUniverse(0, dmx(0));
    const auto dmx2 = addUniverse(0, dmx(1));
    activate();
    cacheOfNames.activateProject();
    EXPECT_EQ(namesOf(cacheOfNames, dmx2), names("DMX 2", "DMX 2"));
    QSignalSpy spy(&cacheOfNames, &UniverseNameCache::universeNameChanged);

    const auto device = addDevice(114, 1, QString());
    cacheOfNames.onRemoteDevicesChanged(deviceChange(
        device, ObjectSlot(), Archive::ConstObjectPtr<RemoteDevice>::find(device).slot()));
    EXPECT_EQ(announced(spy), (std::vector<Archive::ObjectId>{dmx1, dmx2}));
    EXPECT_EQ(namesOf(cacheOfNames, dmx1), names("Local DMX 1", "DMX 1"));
    EXPECT_EQ(namesOf(cacheOfNames, dmx2), names("Local DMX 2", "DMX 2"));

    spy.clear();
    const Archive::ConstObjectPtr<Controller> before = Archive::ConstObjectPtr<Controller>::find(0);
    edit([] { Archive::ObjectPtr<Controller>::edit(0)->setDmxMirrored(true); });
    cacheOfNames.onControllerChanged(*before, *Archive::ConstObjectPtr<Controller>::find(0));
    ASSERT_FALSE(spy.isEmpty());
    EXPECT_EQ(announced(spy).front(), dmx1);
    EXPECT_EQ(namesOf(cacheOfNames, dmx1), names("Local DMX", "DMX"));
}

TEST_F(UniverseNameCacheTest, RenamingADeviceRenamesItsUniversesOnly)
{
    addController(7, 0);
    const auto device = addDevice(114, 2, QStringLiteral("Old"));
    const auto port = addUniverse(0, {OutputDriverType::MuvDmx, device});
    const auto other = addUniverse(0, dmx(0));
    activate();
    cacheOfNames.activateProject();
    EXPECT_EQ(namesOf(cacheOfNames, port), names("MUV DMX Old", "Old"));
    QSignalSpy spy(&cacheOfNames, &UniverseNameCache::universeNameChanged);
    const auto rename = [&](const std::function<void(RemoteDevice&)>& change) {
        const ObjectSlot before = Archive::ConstObjectPtr<RemoteDevice>::find(device).slot();
        edit([&] { change(*Archive::ObjectPtr<RemoteDevice>::edit(device)); });
        cacheOfNames.onRemoteDevicesChanged(deviceChange(
            device, before, Archive::ConstObjectPtr<RemoteDevice>::find(device).slot()));
    };
    rename([](RemoteDevice& d) { d.setName(QStringLiteral("New")); });
    EXPECT_EQ(announced(spy), std::vector<Archive::ObjectId>{port});
    EXPECT_EQ(namesOf(cacheOfNames, port), names("MUV DMX New", "New"));
    rename([](RemoteDevice& d) { d.setSerialNumber(QStringLiteral("77"), 0); });
    EXPECT_EQ(spy.count(), 1) << "nothing the names show changed";
    (void)other;
}

TEST_F(UniverseNameCacheTest, ReaddressedUniversesAndLanguageChanges)
{
    addController(7, 0);
    const auto first = addUniverse(0, {OutputDriverType::Sacn, 4});
    const auto second = addUniverse(0, dmx(0));
    activate();
    cacheOfNames.activateProject();
    EXPECT_EQ(cacheOfNames.shortName(first), QStringLiteral("5"));
    QSignalSpy spy(&cacheOfNames, &UniverseNameCache::universeNameChanged);
    cacheOfNames.onUniverseArrayChanged(
        editUniverse(first, [](Universe& u) { u.setPriority(20); }));
    EXPECT_EQ(spy.count(), 0);
    cacheOfNames.onUniverseArrayChanged(editUniverse(first, [](Universe& u) {
        u.setAddress({OutputDriverType::Sacn, 8});
    }));
    EXPECT_EQ(announced(spy), std::vector<Archive::ObjectId>{first});
    EXPECT_EQ(cacheOfNames.shortName(first), QStringLiteral("9"));

    spy.clear();
    cacheOfNames.invalidateAll();
    EXPECT_EQ(announced(spy), (std::vector<Archive::ObjectId>{first, second}));

    spy.clear();
    cacheOfNames.onUniverseArrayChanged(removeUniverse(first));
    EXPECT_TRUE(cacheOfNames.fullName(first).isEmpty());
    const auto created = addUniverse(0, dmx(3));
    cacheOfNames.onUniverseArrayChanged(createdSignal(created));
    EXPECT_EQ(cacheOfNames.fullName(created), QStringLiteral("DMX 4"));
    EXPECT_EQ(spy.count(), 0);
    cacheOfNames.deactivateProject();
    EXPECT_TRUE(cacheOfNames.fullName(second).isEmpty());
}
