#include "zelkor_core/length_unit.h"
#include "zelkor_core/preferences.h"

#include "support/settings_sandbox.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QString preferenceOrganisation = QStringLiteral("Zelkor Preference Tests");
const SoftwareVersion preferenceVersion(2, 0, 3, 0);
const QString snapKey = QStringLiteral("Preference/Canvas/SnapToGrid");
const QString unitsKey = QStringLiteral("Preference/NewProject/CanvasUnits");

class PreferencesTest : public SettingsSandboxTest
{
protected:
    PreferencesTest() : SettingsSandboxTest(preferenceOrganisation) {}

    std::unique_ptr<Preferences> make()
    {
        return std::make_unique<Preferences>(preferenceOrganisation, application,
                                             preferenceVersion);
    }
};

} // namespace

TEST_F(PreferencesTest, RegisteringOnAFreshStoreWritesNothing)
{
    auto preferences = make();
    QSignalSpy changed(preferences.get(), &Preferences::valueChanged);
    preferences->registerPreference(5, snapKey, true);
    EXPECT_EQ(preferences->value(5), QVariant(true));
    EXPECT_TRUE(raw->allKeys().isEmpty());
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(preferences->value(6).isValid());
}

TEST_F(PreferencesTest, SetValueWritesTheOwnGroupAndSignalsOnce)
{
    auto preferences = make();
    preferences->registerPreference(5, snapKey, true);
    QSignalSpy changed(preferences.get(), &Preferences::valueChanged);
    preferences->setValue(5, true);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(raw->allKeys().isEmpty());

    preferences->setValue(5, false);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toUInt(), 5u);
    EXPECT_EQ(changed[0][1], QVariant(false));
    EXPECT_EQ(raw->allKeys(), QStringList{"2.0.3/" + snapKey});
    EXPECT_FALSE(raw->value("2.0.3/" + snapKey).toBool());
    EXPECT_EQ(preferences->value(5), QVariant(false));

    // A value never registered is ignored.
    preferences->setValue(9, 1);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(raw->allKeys().size(), 1);
}

TEST_F(PreferencesTest, StoredValueIsReadAtRegistrationInTheDefaultsType)
{
    raw->setValue("2.0.3/" + snapKey, false);
    raw->setValue("1.9.0/Preference/Old", 12);
    raw->sync();
    auto preferences = make();
    preferences->registerPreference(5, snapKey, true);
    EXPECT_EQ(preferences->value(5), QVariant(false));
    EXPECT_EQ(preferences->value(5).userType(), int(QMetaType::Bool));

    // Only a value found in an older group is copied forward.
    preferences->registerPreference(7, "Preference/Old", 3);
    EXPECT_EQ(preferences->value(7), QVariant(12));
    EXPECT_EQ(raw->value("2.0.3/Preference/Old").toInt(), 12);
    EXPECT_EQ(raw->value("1.9.0/Preference/Old").toInt(), 12);
}

TEST_F(PreferencesTest, EnumerationStoredAsInteger)
{
    auto preferences = make();
    preferences->registerPreference(
        3, unitsKey, QVariant::fromValue(Zelkor::LengthUnit::Millimeters), QMetaType::Int);
    preferences->setValue(3, QVariant::fromValue(Zelkor::LengthUnit::Feet));
    EXPECT_EQ(raw->value("2.0.3/" + unitsKey).toInt(), 4);
    EXPECT_EQ(preferences->value(3).value<Zelkor::LengthUnit>(), Zelkor::LengthUnit::Feet);
    EXPECT_EQ(preferences->value(3).userType(), qMetaTypeId<Zelkor::LengthUnit>());

    // A new object reads the integer back as the enumeration.
    auto again = make();
    again->registerPreference(3, unitsKey, QVariant::fromValue(Zelkor::LengthUnit::Millimeters),
                              QMetaType::Int);
    EXPECT_EQ(again->value(3).userType(), qMetaTypeId<Zelkor::LengthUnit>());
    EXPECT_EQ(again->value(3).value<Zelkor::LengthUnit>(), Zelkor::LengthUnit::Feet);
}

TEST_F(PreferencesTest, ResetToDefault)
{
    auto preferences = make();
    preferences->registerPreference(1, "Preference/UI/ToolsVisible", 10);
    preferences->setValue(1, 20);
    QSignalSpy changed(preferences.get(), &Preferences::valueChanged);
    preferences->resetToDefault(1);
    EXPECT_EQ(preferences->value(1), QVariant(10));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(raw->value("2.0.3/Preference/UI/ToolsVisible").toInt(), 10);
    preferences->resetToDefault(2);
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(PreferencesTest, EnabledFlags)
{
    auto preferences = make();
    QSignalSpy enabled(preferences.get(), &Preferences::enabledChanged);
    EXPECT_TRUE(preferences->isEnabled(0));
    EXPECT_TRUE(preferences->isEnabled(1000));
    preferences->setEnabled(70, false);
    EXPECT_FALSE(preferences->isEnabled(70));
    EXPECT_TRUE(preferences->isEnabled(69));
    EXPECT_TRUE(preferences->isEnabled(71));
    ASSERT_EQ(enabled.count(), 1);
    EXPECT_EQ(enabled[0][0].toUInt(), 70u);
    EXPECT_FALSE(enabled[0][1].toBool());
    preferences->setEnabled(200, true);
    EXPECT_EQ(enabled.count(), 1);
    // Within the bit count the signal comes also when nothing changes.
    preferences->setEnabled(69, true);
    EXPECT_EQ(enabled.count(), 2);
    preferences->setEnabled(70, true);
    EXPECT_TRUE(preferences->isEnabled(70));
    EXPECT_EQ(enabled.count(), 3);
    EXPECT_TRUE(raw->allKeys().isEmpty());
}

TEST_F(PreferencesTest, UnregisteredKeys)
{
    raw->setValue("2.0.3/Other/Key", "stored");
    raw->setValue("1.0.0/Other/Gone", 1);
    raw->setValue("2.0.3/Other/Gone", 2);
    raw->sync();
    auto preferences = make();
    preferences->registerPreference(5, snapKey, true);
    EXPECT_FALSE(preferences->unregisteredValue(snapKey, 1).has_value());
    EXPECT_EQ(preferences->unregisteredValue("Other/Key", 1), QVariant("stored"));
    EXPECT_EQ(preferences->unregisteredValue("Other/Missing", 1), QVariant(1));

    EXPECT_FALSE(preferences->removeUnregistered(snapKey));
    EXPECT_TRUE(preferences->removeUnregistered("Other/Gone"));
    EXPECT_FALSE(raw->contains("2.0.3/Other/Gone"));
    EXPECT_FALSE(raw->contains("1.0.0/Other/Gone"));
    EXPECT_TRUE(raw->contains("2.0.3/Other/Key"));
}
