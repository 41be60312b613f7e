#include "property_models/touch_station_property_model.h"

#include "device_property_models_project.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using T = TouchStationPropertyModel;
using F = AbstractPropertyModel;

class TouchStationPropertyModelTest : public DeviceModelTest::DeviceModelProject
{
protected:
    void SetUp() override
    {
        DeviceModelProject::SetUp();
        const std::uint32_t space = addSpace(QPointF(0, 0));
        first = addStation(0, space, QPointF(100, 100), 1);
        second = addStation(0, space, QPointF(200, 100), 2);
    }

    // Changes a station directly, as other editors would.
    template <class Change> void change(std::uint32_t id, Change&& apply)
    {
        edit([&] { apply(*Archive::editObject<TouchStation>(id)); });
    }
    Archive::ConstObjectPtr<TouchStation> station(std::uint32_t id) const
    {
        return Archive::findObject<TouchStation>(id);
    }
    bitvector ids(std::initializer_list<std::uint32_t> list) const
    {
        bitvector set(64);
        for (const std::uint32_t id : list)
            set.set(id);
        return set;
    }

    std::uint32_t first = 0;
    std::uint32_t second = 0;
};

// The model class is each station's catalogue class: 0 for the panels, 1 for the app; stations
// of different classes share none.
TEST_F(TouchStationPropertyModelTest, ModelClassIsTheStationsCommonClass)
{
    const std::uint32_t space = addSpace(QPointF(500, 0));
    const std::uint32_t app = addStation(2, space, QPointF(600, 100), 3);
    const std::uint32_t otherApp = addStation(2, space, QPointF(700, 100), 4);
    const std::vector<std::pair<bitvector, QVariant>> cases{
        {ids({first, second}), QVariant(0u)},
        {ids({app}), QVariant(1u)},
        {ids({app, otherApp}), QVariant(1u)},
        {ids({first, app}), QVariant()},
    };
    for (const auto& [stations, expected] : cases) {
        T model(stations, *engine);
        const QVariant value = model.value(T::ModelClass);
        EXPECT_EQ(value.isValid(), expected.isValid());
        if (expected.isValid())
            EXPECT_EQ(value.toUInt(), expected.toUInt());
    }
}

TEST_F(TouchStationPropertyModelTest, DifferentSkinsGiveNoValueAndApplyWritesNoSkin)
{
    change(first, [](TouchStation& s) { s.setDefaultSkin(1); });
    change(second, [](TouchStation& s) { s.setDefaultSkin(2); });
    T model(ids({first, second}), *engine);
    EXPECT_FALSE(model.value(T::DefaultSkin).isValid());
    EXPECT_FALSE(model.apply());
    EXPECT_EQ(station(first)->getDefaultSkin(), 1);
    EXPECT_EQ(station(second)->getDefaultSkin(), 2);

    ASSERT_TRUE(model.setValue(T::DefaultSkin, 2));
    EXPECT_TRUE(model.apply());
    EXPECT_EQ(station(first)->getDefaultSkin(), 2);
    // One command, and it undoes.
    stack().undo();
    EXPECT_EQ(station(first)->getDefaultSkin(), 1);
}

TEST_F(TouchStationPropertyModelTest, SettingTheBufferedValueAgainIsSilent)
{
    T model(ids({first}), *engine);
    ASSERT_TRUE(model.setValue(T::DefaultSkin, 2));
    QSignalSpy values(&model, &F::valueChanged);
    EXPECT_FALSE(model.setValue(T::DefaultSkin, 2));
    EXPECT_EQ(values.count(), 0);
    EXPECT_FALSE(model.setValue(T::ModelClass, QVariant()));
    EXPECT_FALSE(model.setValue(T::ThemeNumber, 3u));
    EXPECT_FALSE(model.setValue(5, true));
}

TEST_F(TouchStationPropertyModelTest, RequiringTheCodeShowsItsEditor)
{
    T model(ids({first}), *engine);
    model.setValue(T::AccessCodeRequired, false);
    std::vector<std::pair<QString, int>> log;
    QObject::connect(&model, &F::valueChanged, [&](int id, const QVariant& value) {
        log.emplace_back(QStringLiteral("value %1").arg(value.toBool()), id);
    });
    QObject::connect(&model, &F::flagsChanged, [&](int id, F::Flags flags) {
        log.emplace_back(QStringLiteral("flags %1").arg(int(flags)), id);
    });
    ASSERT_TRUE(model.setValue(T::AccessCodeRequired, true));
    const std::vector<std::pair<QString, int>> expected{
        {QStringLiteral("value 1"), 8},
        {QStringLiteral("flags %1").arg(int(F::Enabled | F::Visible)), 9}};
    EXPECT_EQ(log, expected);
    model.setValue(T::AccessCodeRequired, false);
    EXPECT_EQ(model.flags(T::AccessCode), F::Flags(F::Enabled));
}

TEST_F(TouchStationPropertyModelTest, AccessCodesKeepLeadingZerosAndBadCodesAreRefused)
{
    for (const char* code : {"0042", "7"}) {
        change(first, [&](TouchStation& s) { s.setAccessCode(QLatin1String(code)); });
        T model(ids({first}), *engine);
        EXPECT_EQ(model.value(T::AccessCode).toString(), QLatin1String(code));
    }
    T model(ids({first}), *engine);
    for (const char* bad : {"12a4", "12345678901234567890", "12 34"}) {
        EXPECT_FALSE(model.setValue(T::AccessCode, QLatin1String(bad))) << bad;
        EXPECT_EQ(model.value(T::AccessCode).toString(), QStringLiteral("7"));
    }
    EXPECT_TRUE(model.setValue(T::AccessCode, QString()));
}

TEST_F(TouchStationPropertyModelTest, RequiringANewCodeOnAStationWithoutOneKeepsBoth)
{
    ASSERT_FALSE(station(first)->hasAccessCode());
    T model(ids({first}), *engine);
    ASSERT_TRUE(model.setValue(T::AccessCode, QStringLiteral("0815")));
    ASSERT_TRUE(model.setValue(T::AccessCodeRequired, true));
    EXPECT_TRUE(model.apply());
    EXPECT_EQ(station(first)->getAccessCode(), QStringLiteral("0815"));
    EXPECT_TRUE(station(first)->getAccessCodeRequired());
}

TEST_F(TouchStationPropertyModelTest, ApplyOverEqualValuesPushesNothing)
{
    T model(ids({first, second}), *engine);
    const int before = stack().count();
    EXPECT_FALSE(model.apply());
    EXPECT_EQ(stack().count(), before);
    // Only the differing station is written.
    change(second, [](TouchStation& s) { s.setSettingsShortcutVisible(false); });
    // The buffer still holds the value read at the start, so the station is written back.
    EXPECT_FALSE(model.setValue(T::SettingsShortcutVisible, true));
    EXPECT_TRUE(model.apply());
    EXPECT_TRUE(station(second)->isSettingsShortcutVisible());
    EXPECT_FALSE(model.apply());
}

TEST_F(TouchStationPropertyModelTest, DeletedStationsAreSkipped)
{
    change(first,
           [](TouchStation& s) { s.setTagSetDisplayMode(Touch::TagSetDisplayMode::Paginated); });
    // Ids past the project's stations name nothing.
    T model(ids({first, 40}), *engine);
    EXPECT_EQ(model.value(T::TagSetDisplayMode).value<Touch::TagSetDisplayMode>(),
              Touch::TagSetDisplayMode::Paginated);
    EXPECT_TRUE(model.value(T::ModelClass).isValid());
    ASSERT_TRUE(model.setValue(T::TagSetDisplayMode, 0));
    EXPECT_TRUE(model.apply());
    EXPECT_EQ(station(first)->getTagSetDisplayMode(), Touch::TagSetDisplayMode::Popover);
    T none(ids({40}), *engine);
    EXPECT_FALSE(none.value(T::ModelClass).isValid());
}

} // namespace
