#include "zelkor_core/versioned_settings.h"

#include "support/settings_sandbox.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

const QString organisation = QStringLiteral("Zelkor Tests");
const SoftwareVersion own(2, 0, 3, 0);

class VersionedSettingsTest : public SettingsSandboxTest
{
protected:
    VersionedSettingsTest() : SettingsSandboxTest(organisation) {}

    std::unique_ptr<VersionedSettings> make(const SoftwareVersion& version = own)
    {
        return std::make_unique<VersionedSettings>(organisation, application, version);
    }
    QStringList allKeys() const
    {
        QStringList keys = raw->allKeys();
        keys.sort();
        return keys;
    }
};

TEST_F(VersionedSettingsTest, KeysLiveInTheVersionGroup)
{
    auto settings = make();
    EXPECT_EQ(settings->versionedKey(QStringLiteral("File/RecentFile1")),
              QStringLiteral("2.0.3/File/RecentFile1"));
    EXPECT_EQ(settings->versionedKey(QStringLiteral("K"), QStringLiteral("1.0.0")),
              QStringLiteral("1.0.0/K"));
    settings->setValue(QStringLiteral("File/RecentFile1"), QStringLiteral("/a.quib"));
    EXPECT_EQ(allKeys(), QStringList{QStringLiteral("2.0.3/File/RecentFile1")});
    EXPECT_EQ(settings->value(QStringLiteral("File/RecentFile1")).toString(),
              QStringLiteral("/a.quib"));
}

TEST_F(VersionedSettingsTest, FreshStoreGivesTheDefaultAndWritesNothing)
{
    auto settings = make();
    EXPECT_EQ(settings->value(QStringLiteral("File/RecentFile1"), 7, true).toInt(), 7);
    EXPECT_TRUE(allKeys().isEmpty());
}

TEST_F(VersionedSettingsTest, OlderValueIsCopiedForwardAndTheOldGroupStays)
{
    raw->setValue(QStringLiteral("1.9.0/File/X"), QStringLiteral("a"));
    raw->setValue(QStringLiteral("2.0.0/File/Y"), QStringLiteral("b"));
    auto settings = make();
    EXPECT_EQ(settings->value(QStringLiteral("File/X"), QString(), true).toString(),
              QStringLiteral("a"));
    EXPECT_EQ(raw->value(QStringLiteral("2.0.3/File/X")).toString(), QStringLiteral("a"));
    EXPECT_EQ(raw->value(QStringLiteral("1.9.0/File/X")).toString(), QStringLiteral("a"));
    EXPECT_FALSE(raw->contains(QStringLiteral("2.0.0/File/X")));
}

TEST_F(VersionedSettingsTest, WithoutInheritNothingIsLookedUpOrCopied)
{
    raw->setValue(QStringLiteral("1.9.0/File/X"), QStringLiteral("a"));
    auto settings = make();
    EXPECT_EQ(settings->value(QStringLiteral("File/X"), QStringLiteral("d"), false).toString(),
              QStringLiteral("d"));
    EXPECT_FALSE(raw->contains(QStringLiteral("2.0.3/File/X")));
}

TEST_F(VersionedSettingsTest, InheritsOlderVersionsFalseStopsTheWalk)
{
    raw->setValue(QStringLiteral("1.9.0/File/X"), QStringLiteral("a"));
    raw->setValue(QStringLiteral("2.0.0/InheritsOlderVersions"), false);
    auto settings = make();
    EXPECT_EQ(settings->value(QStringLiteral("File/X"), QStringLiteral("d"), true).toString(),
              QStringLiteral("d"));
    EXPECT_FALSE(raw->contains(QStringLiteral("2.0.3/File/X")));
}

TEST_F(VersionedSettingsTest, InheritsFlagIsReadInTheGroupAsNamed)
{
    // The group "2.0" is looked up as 2.0.0, but its own flag still stops the walk.
    raw->setValue(QStringLiteral("1.9.0/File/X"), QStringLiteral("a"));
    raw->setValue(QStringLiteral("2.0/InheritsOlderVersions"), false);
    auto settings = make();
    EXPECT_EQ(settings->value(QStringLiteral("File/X"), QStringLiteral("d"), true).toString(),
              QStringLiteral("d"));
}

TEST_F(VersionedSettingsTest, OlderVersionsAreStrictlyOlderAndNewestFirst)
{
    for (const char* group : {"2.0.3.RC1", "2.0.3.BETA4", "2.0.4", "2.0.3", "2.0", "misc"})
        raw->setValue(QString::fromLatin1(group) + QStringLiteral("/File/K"), group);
    auto settings = make();
    const QList<SoftwareVersion> expected{{2, 0, 3, 0x41}, {2, 0, 3, 0x84}, {2, 0, 0, 0}};
    EXPECT_EQ(settings->olderVersions(), expected);
    // The group "2.0" is re-formatted as 2.0.0, so its own keys are not found.
    raw->remove(QStringLiteral("2.0.3"));
    raw->remove(QStringLiteral("2.0.3.RC1"));
    raw->remove(QStringLiteral("2.0.3.BETA4"));
    EXPECT_FALSE(settings->value(QStringLiteral("File/K"), QVariant(), true).isValid());
}

TEST_F(VersionedSettingsTest, ClearOnStartupLeavesOnlyTheTwoControlKeys)
{
    raw->setValue(QStringLiteral("1.9.0/File/X"), QStringLiteral("a"));
    raw->setValue(QStringLiteral("Loose"), 1);
    raw->setValue(QStringLiteral("2.0.3/File/Y"), QStringLiteral("b"));
    make()->clearOnNextStartup();
    EXPECT_TRUE(raw->value(QStringLiteral("2.0.3/ClearSettingsOnStartup")).toBool());
    auto settings = make();
    EXPECT_EQ(allKeys(), (QStringList{QStringLiteral("2.0.3/ClearSettingsOnStartup"),
                                      QStringLiteral("2.0.3/InheritsOlderVersions")}));
    EXPECT_FALSE(raw->value(QStringLiteral("2.0.3/ClearSettingsOnStartup")).toBool());
    EXPECT_FALSE(raw->value(QStringLiteral("2.0.3/InheritsOlderVersions"), true).toBool());
    // A second object over the same store does not clear again.
    raw->setValue(QStringLiteral("2.0.3/File/Z"), 3);
    make();
    EXPECT_TRUE(raw->contains(QStringLiteral("2.0.3/File/Z")));
}

TEST_F(VersionedSettingsTest, VersionZeroUsesBareKeysWithoutFallback)
{
    raw->setValue(QStringLiteral("1.9.0/File/RecentFile1"), QStringLiteral("old"));
    auto settings = make(SoftwareVersion());
    EXPECT_TRUE(settings->versionString().isEmpty());
    EXPECT_TRUE(settings->olderVersions().isEmpty());
    settings->setValue(QStringLiteral("File/RecentFile1"), QStringLiteral("/x"));
    EXPECT_EQ(raw->value(QStringLiteral("File/RecentFile1")).toString(), QStringLiteral("/x"));
    settings->remove(QStringLiteral("File/RecentFile1"), true);
    EXPECT_FALSE(settings->value(QStringLiteral("File/RecentFile1"), QVariant(), true).isValid());
    EXPECT_TRUE(raw->contains(QStringLiteral("1.9.0/File/RecentFile1")));
}

TEST_F(VersionedSettingsTest, RemoveTouchesOnlyOwnAndOlderVersions)
{
    for (const char* group : {"1.0.0", "2.0.3", "2.1.0", "misc"})
        raw->setValue(QString::fromLatin1(group) + QStringLiteral("/G/K"), 1);
    auto settings = make();
    settings->remove(QStringLiteral("G/K"), false);
    EXPECT_FALSE(raw->contains(QStringLiteral("2.0.3/G/K")));
    EXPECT_TRUE(raw->contains(QStringLiteral("1.0.0/G/K")));
    settings->remove(QStringLiteral("G/K"), true);
    EXPECT_EQ(allKeys(), (QStringList{QStringLiteral("2.1.0/G/K"), QStringLiteral("misc/G/K")}));
}

TEST_F(VersionedSettingsTest, RemoveGroupEmptiesTheGroupInEveryOlderVersion)
{
    for (const char* key : {"1.0.0/G/A", "1.0.0/G/S/B", "1.0.0/H", "2.0.3/G/C", "2.1.0/G/D"})
        raw->setValue(QString::fromLatin1(key), 1);
    auto settings = make();
    settings->removeGroup(QStringLiteral("G"), true);
    EXPECT_EQ(allKeys(), (QStringList{QStringLiteral("1.0.0/H"), QStringLiteral("2.1.0/G/D")}));
}

TEST_F(VersionedSettingsTest, ValueListGathersFromOlderVersionsUpToTheMaximum)
{
    raw->setValue(QStringLiteral("2.0.3/L"), QVariantList{QStringLiteral("a")});
    raw->setValue(QStringLiteral("2.0.0/L"),
                  QVariantList{QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("c"),
                               QStringLiteral("d")});
    raw->setValue(QStringLiteral("1.0.0/L"), QVariantList{QStringLiteral("e")});
    auto settings = make();
    EXPECT_EQ(settings->valueList(QStringLiteral("L"), 3, true),
              (QVariantList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_EQ(settings->valueList(QStringLiteral("L"), 9, true),
              (QVariantList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                            QStringLiteral("d"), QStringLiteral("e")}));
    EXPECT_EQ(settings->valueList(QStringLiteral("L"), 9, false),
              QVariantList{QStringLiteral("a")});
    // Nothing is written back.
    EXPECT_EQ(raw->value(QStringLiteral("2.0.3/L")).toList().size(), 1);
}

TEST_F(VersionedSettingsTest, PrependToListMovesOrTrims)
{
    auto settings = make();
    const QString key = QStringLiteral("L");
    for (int i = 1; i <= 3; ++i)
        settings->prependToList(key, i, 3);
    EXPECT_EQ(settings->valueList(key, 3, false), (QVariantList{3, 2, 1}));
    settings->prependToList(key, 1, 3);
    EXPECT_EQ(settings->valueList(key, 3, false), (QVariantList{1, 3, 2}));
    settings->prependToList(key, 4, 3);
    EXPECT_EQ(settings->valueList(key, 3, false), (QVariantList{4, 1, 3}));
    // A longer stored list is cut to the maximum instead of growing.
    settings->setValue(key, QVariantList{1, 2, 3, 4, 5});
    settings->prependToList(key, 9, 3);
    EXPECT_EQ(settings->valueList(key, 3, false), (QVariantList{9, 1, 2}));
    settings->prependToList(QStringLiteral("Empty"), 1, 0);
    EXPECT_EQ(settings->valueList(QStringLiteral("Empty"), 0, false), QVariantList{1});
}

TEST_F(VersionedSettingsTest, ChildKeysModes)
{
    raw->setValue(QStringLiteral("2.0.3/G/A"), 1);
    raw->setValue(QStringLiteral("2.0.0/G/A"), 2);
    raw->setValue(QStringLiteral("2.0.0/G/B"), 3);
    raw->setValue(QStringLiteral("1.0.0/G/C"), 4);
    raw->setValue(QStringLiteral("1.0.0/H/D"), 5);
    auto settings = make();
    EXPECT_EQ(settings->childKeys(QStringLiteral("G"), false), QStringList{QStringLiteral("G/A")});
    EXPECT_EQ(settings->childKeys(QStringLiteral("G"), 1), QStringList{QStringLiteral("G/A")});
    EXPECT_EQ(settings->childKeys(QStringLiteral("H"), 1), QStringList{QStringLiteral("H/D")});
    EXPECT_EQ(raw->value(QStringLiteral("2.0.3/H/D")).toInt(), 5);
    const QStringList merged = settings->childKeys(QStringLiteral("G"), true);
    EXPECT_EQ(merged,
              (QStringList{QStringLiteral("G/A"), QStringLiteral("G/B"), QStringLiteral("G/C")}));
    // The own value wins over the older one of the same name; the others were copied forward.
    EXPECT_EQ(raw->value(QStringLiteral("2.0.3/G/A")).toInt(), 1);
    EXPECT_EQ(raw->value(QStringLiteral("2.0.3/G/B")).toInt(), 3);
    EXPECT_EQ(raw->value(QStringLiteral("2.0.3/G/C")).toInt(), 4);
}

TEST_F(VersionedSettingsTest, ChildKeysMergeStopsAtANonInheritingVersion)
{
    raw->setValue(QStringLiteral("2.0.0/G/B"), 3);
    raw->setValue(QStringLiteral("2.0.0/InheritsOlderVersions"), false);
    raw->setValue(QStringLiteral("1.0.0/G/C"), 4);
    auto settings = make();
    EXPECT_EQ(settings->childKeys(QStringLiteral("G"), true), QStringList{QStringLiteral("G/B")});
    EXPECT_FALSE(raw->contains(QStringLiteral("2.0.3/G/C")));
}

} // namespace
