// Skins and skin sets: filing properties, renaming, deep copies and the stored forms, with the
// damaged streams a project file may hold.
#include "model/interface/interface_skin_set.h"

#include "model/interface/bool_skin_property.h"
#include "model/interface/colour_skin_property.h"
#include "model/interface/double_skin_property.h"
#include "model/interface/int_skin_property.h"

#include "archive/registry.h"
#include "support/stream_bytes.h"

#include <QDataStream>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using StreamBytes::Bytes;

std::unique_ptr<SkinProperty> colour(const QString& key, const QString& label, const QString& value)
{
    return std::make_unique<ColourSkinProperty>(key, label, value, 1);
}

template <class Record> QByteArray bytesOf(const Record& record)
{
    return StreamBytes::writeBytes([&record](OutStream& out) { record.write(out); });
}

template <class Record> bool readInto(const QByteArray& bytes, Record& record)
{
    return StreamBytes::readBinary(bytes, StreamBytes::currentVersion,
                                   [&record](InStream& in) { record.read(in); });
}

TEST(InterfaceSkinTest, SetPropertyInsertsReplacesOrRefuses)
{
    InterfaceSkin skin("Blue", 1);
    EXPECT_EQ(skin.transition(), SkinTransition());
    EXPECT_EQ(skin.transition().first, 300);
    EXPECT_EQ(skin.transition().second, 3);
    const SkinProperty* held = skin.setProperty(colour("textColour", "Text colour", "white"));
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(skin.valueTypeOf("textColour"), 5);
    EXPECT_EQ(skin.valueTypeOf("absent"), 0);
    EXPECT_FALSE(skin.value("absent").isValid());

    EXPECT_EQ(skin.setProperty(colour("textColour", "Text colour", "black")), held);
    EXPECT_EQ(skin.value("textColour"), QVariant(QString("black")));
    EXPECT_EQ(skin.setProperty(colour("textColour", "Other label", "red")), nullptr);
    EXPECT_EQ(
        skin.setProperty(std::make_unique<BoolSkinProperty>("textColour", "Text colour", true, 1)),
        nullptr);
    EXPECT_EQ(skin.value("textColour"), QVariant(QString("black")));
    EXPECT_EQ(skin.properties().size(), 1u);
    skin.setValue("textColour", QString("grey"));
    skin.setValue("absent", 3);
    EXPECT_EQ(skin.value("textColour"), QVariant(QString("grey")));
    EXPECT_FALSE(skin.hasProperty("absent"));
    skin.removeProperty("textColour");
    EXPECT_TRUE(skin.properties().empty());

    std::unique_ptr<InterfaceSkin> made(
        static_cast<InterfaceSkin*>(Archive::Registry::create(148)));
    EXPECT_EQ(made->transition(), SkinTransition());
    EXPECT_EQ(made->itemType(), 0);
    std::unique_ptr<InterfaceSkinSet> set(
        static_cast<InterfaceSkinSet*>(Archive::Registry::create(149)));
    EXPECT_EQ(set->itemType(), 0);
    EXPECT_TRUE(set->skins().empty());
}

TEST(InterfaceSkinTest, StoredFormByteForByte)
{
    InterfaceSkin skin("Round", 2);
    skin.setProperty(
        std::make_unique<IntSkinProperty>("radius", "Track radius", 12, "px", 0, 99, QString(), 1));
    skin.setProperty(colour("handleBorderColour", "Handle border colour", "black"));
    SkinTransition transition;
    transition.first = 150;
    transition.second = -2;
    skin.setTransition(transition);
    Bytes expected;
    expected.text("Round").u32(2).u32(2);
    expected.u32(5)
        .tag(151)
        .text("handleBorderColour")
        .text("Handle border colour")
        .variant(QString("black"));
    expected.u32(1)
        .tag(151)
        .text("radius")
        .text("Track radius")
        .variant(12)
        .text("px")
        .i32(0)
        .i32(99)
        .text(QString());
    expected.tag(147).i32(150).i32(-2);
    const QByteArray written = bytesOf(skin);
    EXPECT_EQ(written.toHex().toStdString(), expected.bytes().toHex().toStdString());

    // The QVariant bytes are Qt's own: QDataStream decodes the stored value back.
    QDataStream decode(written);
    decode.setVersion(16);
    QString name, key, label;
    quint32 itemType = 0, count = 0, valueType = 0;
    quint16 tag = 0;
    QVariant value;
    decode >> name >> itemType >> count >> valueType >> tag >> key >> label >> value;
    EXPECT_EQ(decode.status(), QDataStream::Ok);
    EXPECT_EQ(value, QVariant(QString("black")));
    InterfaceSkin read;
    ASSERT_TRUE(readInto(written, read));
    EXPECT_EQ(read, skin);
    EXPECT_EQ(read.valueTypeOf("radius"), 1);
    EXPECT_EQ(read.properties().at("radius")->flag(), 1);
}

TEST(InterfaceSkinTest, AKeyListedTwiceKeepsTheLaterProperty)
{
    Bytes bytes;
    bytes.text("Twice").u32(1).u32(2);
    bytes.u32(3).tag(151).text("fontBold").text("Bold text").variant(false);
    bytes.u32(3).tag(151).text("fontBold").text("Bold text").variant(true);
    bytes.tag(147).i32(300).i32(3);
    InterfaceSkin skin;
    ASSERT_TRUE(readInto(bytes.bytes(), skin));
    EXPECT_EQ(skin.properties().size(), 1u);
    EXPECT_EQ(skin.value("fontBold"), QVariant(true));
    EXPECT_EQ(skin.name(), QStringLiteral("Twice"));
    EXPECT_EQ(skin.itemType(), 1);
}

TEST(InterfaceSkinTest, DamagedSkinsStopWithAStreamError)
{
    struct Case
    {
        const char* what;
        QByteArray bytes;
    };
    auto skinWith = [](quint32 valueType) {
        Bytes b;
        b.text("Bad").u32(1).u32(1).u32(valueType).tag(151).text("k").text("l").variant(1);
        b.tag(147).i32(300).i32(3);
        return b.bytes();
    };
    Bytes huge;
    huge.text("Huge").u32(1).u32(4000000000u).u32(3).tag(151).text("k").text("l").variant(true);
    const QByteArray whole = skinWith(3);
    const Case cases[] = {{"value type 0", skinWith(0)},
                          {"value type 99", skinWith(99)},
                          {"truncated", whole.left(whole.size() - 5)},
                          {"four billion properties", huge.bytes()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InterfaceSkin skin;
        try {
            readInto(c.bytes, skin);
            FAIL() << "no error";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "Error reading from file");
        }
    }
    Bytes manySkins;
    manySkins.u32(1).u32(4000000000u).tag(148).text("a").u32(1).u32(0).tag(147).i32(1).i32(2);
    InterfaceSkinSet set;
    EXPECT_THROW(readInto(manySkins.bytes(), set), std::runtime_error);
    EXPECT_EQ(set.skins().size(), 1u);
}

// Every changing member, each applied to one of two copies: the other must keep what it held.
struct SkinChange
{
    const char* name;
    void (*apply)(InterfaceSkin& skin);
};

const SkinChange skinChanges[] = {
    {"setProperty of a new key",
     [](InterfaceSkin& skin) { skin.setProperty(colour("borderColour", "Border colour", "red")); }},
    {"setProperty of a held key",
     [](InterfaceSkin& skin) { skin.setProperty(colour("textColour", "Text colour", "red")); }},
    {"setValue", [](InterfaceSkin& skin) { skin.setValue("radius", 40); }},
    {"removeProperty", [](InterfaceSkin& skin) { skin.removeProperty("radius"); }},
    {"setName", [](InterfaceSkin& skin) { skin.setName("Renamed"); }},
    {"setItemType", [](InterfaceSkin& skin) { skin.setItemType(5); }},
    {"setTransition",
     [](InterfaceSkin& skin) {
         skin.setTransition(SkinTransition{1, 2});
     }},
    {"read",
     [](InterfaceSkin& skin) {
         InterfaceSkin other("Other", 3);
         other.setProperty(colour("textColour", "Text colour", "blue"));
         ASSERT_TRUE(readInto(bytesOf(other), skin));
     }},
    {"assignment", [](InterfaceSkin& skin) { skin = InterfaceSkin("Empty", 1); }},
    {"moved from",
     [](InterfaceSkin& skin) {
         const InterfaceSkin taken(std::move(skin));
         skin = InterfaceSkin();
     }},
};

InterfaceSkin sampleSkin()
{
    InterfaceSkin skin("Round", 2);
    skin.setProperty(colour("textColour", "Text colour", "white"));
    skin.setProperty(
        std::make_unique<IntSkinProperty>("radius", "Track radius", 12, "px", 0, 99, QString(), 1));
    return skin;
}

TEST(InterfaceSkinTest, CopiesShareUntilEitherChanges)
{
    const InterfaceSkin pristine = sampleSkin();
    const QByteArray pristineBytes = bytesOf(pristine);
    for (const SkinChange& change : skinChanges) {
        SCOPED_TRACE(change.name);
        for (const bool changeTheCopy : {true, false}) {
            SCOPED_TRACE(changeTheCopy ? "change to the copy" : "change to the original");
            InterfaceSkin original = sampleSkin();
            InterfaceSkin copy(original);
            EXPECT_EQ(&copy.properties(), &original.properties()) << "a copy shares";
            InterfaceSkin& changed = changeTheCopy ? copy : original;
            const InterfaceSkin& kept = changeTheCopy ? original : copy;
            change.apply(changed);
            EXPECT_NE(changed, pristine);
            EXPECT_EQ(kept, pristine);
            EXPECT_EQ(bytesOf(kept), pristineBytes);
            EXPECT_EQ(kept.value("radius"), QVariant(12));
            EXPECT_EQ(kept.value("textColour"), QVariant(QString("white")));
        }
    }

    InterfaceSkin assigned;
    assigned = pristine;
    EXPECT_EQ(&assigned.properties(), &pristine.properties());
    assigned.setValue("radius", 3);
    EXPECT_EQ(pristine.value("radius"), QVariant(12));
    EXPECT_EQ(assigned.value("radius"), QVariant(3));
}

TEST(InterfaceSkinTest, RefusedOrEmptyChangesKeepSharing)
{
    const InterfaceSkin original = sampleSkin();
    InterfaceSkin copy(original);
    EXPECT_EQ(copy.setProperty(colour("textColour", "Other label", "red")), nullptr);
    copy.setValue("absent", 1);
    copy.removeProperty("absent");
    EXPECT_EQ(&copy.properties(), &original.properties());
    EXPECT_EQ(copy, original);
}

TEST(InterfaceSkinTest, APropertyOfAnotherFlagIsCopiedAtOnce)
{
    InterfaceSkin original("Round", 2);
    original.setProperty(
        std::make_unique<IntSkinProperty>("radius", "Track radius", 12, "px", 0, 99, QString(), 0));
    const InterfaceSkin copy(original);
    EXPECT_NE(&copy.properties(), &original.properties());
    EXPECT_EQ(copy.property("radius")->flag(), 1);
    EXPECT_EQ(original.property("radius")->flag(), 0);
    EXPECT_EQ(copy, original);
    const InterfaceSkin copyOfCopy(copy);
    EXPECT_EQ(&copyOfCopy.properties(), &copy.properties()) << "flag 1 throughout: shared";
}

TEST(InterfaceSkinSetTest, RenameLookupAndCopies)
{
    InterfaceSkinSet set(1);
    EXPECT_EQ(set.skin("x", false), nullptr);
    EXPECT_TRUE(set.skins().empty());
    InterfaceSkin* made = set.skin("Plain", true);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->itemType(), 1);
    EXPECT_EQ(made->transition(), SkinTransition());
    EXPECT_EQ(set.skin("Plain", true), made);
    made->setProperty(
        std::make_unique<DoubleSkinProperty>("opacity", "Opacity", 0.5, "", 1, 0.0, 1.0, 0.1));
    made->setProperty(
        std::make_unique<IntSkinProperty>("radius", "Corner radius", 5, "px", 0, 99, QString(), 0));

    set.renameSkin("Plain", "a\nb");
    ASSERT_EQ(set.skins().count("a\nb"), 1u);
    EXPECT_EQ(set.skins().at("a\nb")->name(), QStringLiteral("a b"));
    set.renameSkin("absent", "c");
    EXPECT_EQ(set.skins().size(), 1u);

    InterfaceSkinSet read;
    ASSERT_TRUE(readInto(bytesOf(set), read));
    EXPECT_EQ(read.skins().count("a b"), 1u);
    EXPECT_EQ(read.skins().count("a\nb"), 0u);

    const InterfaceSkinSet copy(set);
    const InterfaceSkin& source = *set.skins().at("a\nb");
    const InterfaceSkin& copied = *copy.skins().at("a\nb");
    EXPECT_NE(&source, &copied);
    EXPECT_EQ(copied, source);
    EXPECT_EQ(copied.transition(), source.transition());
    for (const auto& entry : copied.properties()) {
        EXPECT_EQ(entry.second->typeCode(), source.properties().at(entry.first)->typeCode());
        EXPECT_EQ(entry.second->flag(), 1);
    }
    EXPECT_EQ(dynamic_cast<const IntSkinProperty&>(*copied.properties().at("radius")).unit(),
              QStringLiteral("px"));

    auto twin = std::make_unique<InterfaceSkin>("a\nb", 1);
    set.addSkin(std::move(twin));
    EXPECT_TRUE(set.skins().at("a\nb")->properties().empty());
    set.removeSkin("a\nb");
    EXPECT_TRUE(set.skins().empty());
}

TEST(InterfaceSkinSetTest, ASetReadKeepsEachSkinsItemTypeAndTheLaterOfTwoNames)
{
    Bytes bytes;
    bytes.u32(2).u32(3);
    bytes.tag(148).text("One").u32(7).u32(0).tag(147).i32(1).i32(1);
    bytes.tag(148).text("Two").u32(2).u32(0).tag(147).i32(2).i32(2);
    bytes.tag(148).text("One").u32(2).u32(0).tag(147).i32(3).i32(3);
    InterfaceSkinSet set;
    ASSERT_TRUE(readInto(bytes.bytes(), set));
    EXPECT_EQ(set.itemType(), 2);
    ASSERT_EQ(set.skins().size(), 2u);
    EXPECT_EQ(set.skins().at("One")->transition().first, 3);
    EXPECT_EQ(set.skins().at("Two")->itemType(), 2);

    Bytes foreign;
    foreign.u32(2).u32(1).tag(148).text("Other").u32(7).u32(0).tag(147).i32(1).i32(1);
    InterfaceSkinSet mixed;
    ASSERT_TRUE(readInto(foreign.bytes(), mixed));
    EXPECT_EQ(mixed.skins().at("Other")->itemType(), 7);
}

} // namespace
