// Users and the password store of the second project model: stored forms by archive version,
// the migration of password-only entries, lookups and the user counts.
#include "model/programming/vob_password_store.h"
#include "model/programming/vob_project.h"
#include "model/programming/vob_user.h"

#include "vob_test_support.h"

#include <gtest/gtest.h>

using VobTest::Bytes;
using VobTest::currentVersion;
using VobTest::objectBytes;
using VobTest::readObjectAt;

namespace {

const NodeKey vobControllerKey(3, QStringLiteral("A100"));
const NodeKey vobStationKey(101, QStringLiteral("0042"));

Bytes& nodeKeyBytes(Bytes& b, const NodeKey& key)
{
    return b.tag(380).u8(key.deviceType).text(key.serial);
}

// A store of two controllers in the form up to version 366: key, then the password alone. The
// station comes first in the stream although it sorts last.
QByteArray passwordOnlyStore()
{
    Bytes b;
    b.block(8, 2);
    nodeKeyBytes(b, vobStationKey).text(QStringLiteral("station-secret"));
    nodeKeyBytes(b, vobControllerKey).text(QStringLiteral("controller-secret"));
    return b.bytes();
}

} // namespace

TEST(VobPasswordStoreTest, PasswordOnlyStoreLoadsAsAdminAndWritesTheNewForm)
{
    const auto store = readObjectAt<Vob::PasswordStore>(passwordOnlyStore(), 366);
    EXPECT_EQ(store->entries().size(), 2u);
    EXPECT_EQ(store->credentials(vobControllerKey),
              Vob::Credentials(QStringLiteral("admin"), QStringLiteral("controller-secret")));
    EXPECT_EQ(store->credentials(vobStationKey),
              Vob::Credentials(QStringLiteral("admin"), QStringLiteral("station-secret")));

    Bytes expected;
    expected.block(8, 2);
    nodeKeyBytes(expected, vobControllerKey)
        .tag(511)
        .text(QStringLiteral("admin"))
        .text(QStringLiteral("controller-secret"));
    nodeKeyBytes(expected, vobStationKey)
        .tag(511)
        .text(QStringLiteral("admin"))
        .text(QStringLiteral("station-secret"));
    EXPECT_EQ(objectBytes(*store), expected.bytes());
    EXPECT_EQ(objectBytes(*readObjectAt<Vob::PasswordStore>(expected.bytes(), 367)),
              expected.bytes());
}

TEST(VobPasswordStoreTest, TheVersionAloneDecidesTheForm)
{
    // Read as version 367, the old form lacks block 511 behind each key.
    Vob::PasswordStore store;
    store.setCredentials(vobStationKey, Vob::Credentials(QStringLiteral("u"), QStringLiteral("p")));
    const QByteArray before = objectBytes(store);
    EXPECT_FALSE(ModelTest::errorOf([&] {
                     VobTest::readBytes(passwordOnlyStore(), 367,
                                        [&](InStream& in) { store.streamIn(in); });
                 }).empty());
    EXPECT_EQ(objectBytes(store), before);

    // A key twice: the later password (old form) or credentials (new form) stay.
    Bytes old;
    old.block(8, 2);
    nodeKeyBytes(old, vobControllerKey).text(QStringLiteral("first"));
    nodeKeyBytes(old, vobControllerKey).text(QStringLiteral("second"));
    EXPECT_EQ(
        readObjectAt<Vob::PasswordStore>(old.bytes(), 200)->credentials(vobControllerKey).password,
        QStringLiteral("second"));
    Bytes current;
    current.block(8, 2);
    nodeKeyBytes(current, vobControllerKey).tag(511).text(QStringLiteral("a")).text(QString());
    nodeKeyBytes(current, vobControllerKey).tag(511).text(QStringLiteral("b")).text(QString());
    const auto twice = readObjectAt<Vob::PasswordStore>(current.bytes(), currentVersion);
    EXPECT_EQ(twice->entries().size(), 1u);
    EXPECT_EQ(twice->credentials(vobControllerKey).userName, QStringLiteral("b"));
}

TEST(VobPasswordStoreTest, EmptyStoreLookupsAndClone)
{
    Vob::PasswordStore store;
    EXPECT_EQ(objectBytes(store), Bytes().block(8, 0).bytes());

    store.setCredentials(vobControllerKey,
                         Vob::Credentials(QStringLiteral("tech"), QStringLiteral("one")));
    store.setCredentials(vobControllerKey,
                         Vob::Credentials(QStringLiteral("tech2"), QStringLiteral("two")));
    EXPECT_EQ(store.entries().size(), 1u);
    EXPECT_EQ(store.credentials(vobControllerKey).userName, QStringLiteral("tech2"));
    // Same serial, other device type: nothing.
    const Vob::Credentials none = store.credentials(NodeKey(4, QStringLiteral("A100")));
    EXPECT_TRUE(none.userName.isEmpty());
    EXPECT_TRUE(none.password.isEmpty());

    store.id = 2;
    std::unique_ptr<Vob::PasswordStore> copy(store.clone());
    EXPECT_EQ(copy->id, Archive::INVALID_OBJECT);
    EXPECT_EQ(copy->entries(), store.entries());
}

TEST(VobUserTest, CredentialByVersion)
{
    const QByteArray credential("\x00\xFF\x10", 3);
    const QByteArray current =
        Bytes().text(QStringLiteral("ops")).u8(3).u8(1).value(credential).bytes();
    const auto user = readObjectAt<Vob::User>(current, currentVersion);
    EXPECT_EQ(user->name(), QStringLiteral("ops"));
    EXPECT_EQ(user->number(), 3u);
    EXPECT_EQ(user->level(), 1u);
    EXPECT_EQ(user->credential(), credential);
    EXPECT_EQ(objectBytes(*user), current);

    // Before version 189 a text stands in the credential's place and is dropped.
    const QByteArray old =
        Bytes().text(QStringLiteral("ops")).u8(3).u8(1).text(QStringLiteral("old")).bytes();
    const auto oldUser = readObjectAt<Vob::User>(old, 188);
    EXPECT_TRUE(oldUser->credential().isEmpty());
    EXPECT_EQ(objectBytes(*oldUser),
              Bytes().text(QStringLiteral("ops")).u8(3).u8(1).value(QByteArray()).bytes());

    const Vob::User fresh;
    EXPECT_EQ(fresh.number(), 255u);
    EXPECT_EQ(fresh.level(), 0u);
    std::unique_ptr<Vob::User> copy(user->clone());
    EXPECT_EQ(objectBytes(*copy), current);
}

class VobUserLookupTest : public VobTest::VobDatabaseTest
{
};

TEST_F(VobUserLookupTest, DisplayNamesAndLevelZeroCount)
{
    Vob::User numbered;
    numbered.setNumber(3);
    Vob::User unnumbered;
    Vob::User named;
    named.setName(QStringLiteral("Night shift"));
    named.setLevel(2);
    const Archive::ObjectId numberedId = commitAdd(numbered, 11);
    const Archive::ObjectId unnumberedId = commitAdd(unnumbered, 11);
    const Archive::ObjectId namedId = commitAdd(named, 11);
    const Archive::ObjectId stray = commitAdd(Vob::Project(), 11);

    EXPECT_EQ(Vob::User::displayName(numberedId, dbId), QStringLiteral("User 3"));
    EXPECT_EQ(Vob::User::displayName(unnumberedId), QStringLiteral("User 255"));
    EXPECT_EQ(Vob::User::displayName(namedId, dbId), QStringLiteral("Night shift"));
    EXPECT_TRUE(Vob::User::displayName(stray, dbId).isEmpty());
    EXPECT_TRUE(Vob::User::displayName(0xFFFFFFFFu, dbId).isEmpty());
    EXPECT_TRUE(Vob::User::displayName(120, dbId).isEmpty());
    // The project in the array is skipped; two users are at level 0.
    EXPECT_EQ(Vob::User::countAtLevelZero(dbId), 2u);

    // Only committed users count.
    Archive::EditTransaction transaction(dbId);
    Archive::ObjectId pending = Archive::INVALID_OBJECT;
    Archive::addObject(11, pending, Archive::ObjectPtr<Vob::User>::create(), dbId);
    EXPECT_EQ(Vob::User::countAtLevelZero(dbId), 2u);
}

TEST(VobUserLookupWithoutArraysTest, NoDocumentGivesNothing)
{
    EXPECT_TRUE(Vob::User::displayName(0).isEmpty());
    EXPECT_EQ(Vob::User::countAtLevelZero(), 0u);
}

TEST(VobPasswordStoreTest, TextStreamRoundTrip)
{
    Vob::PasswordStore store;
    store.setCredentials(vobStationKey,
                         Vob::Credentials(QStringLiteral("a b"), QStringLiteral("c")));
    EXPECT_EQ(objectBytes(*ModelTest::textRoundTrip(store)), objectBytes(store));
}
