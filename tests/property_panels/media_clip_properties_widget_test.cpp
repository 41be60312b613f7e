#include "property_models/panels/media_clip_properties_widget.h"

#include "zelkor_core/chrono_meta_type.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>

namespace {

struct TextCase
{
    QVariant value;
    const char* text;
};

TEST(MediaClipPropertiesWidget, DurationsReadAsHoursMinutesSecondsAndHundredths)
{
    using std::chrono::milliseconds;
    const TextCase cases[] = {
        {QVariant::fromValue(milliseconds(3723456)), "01:02:03.45"},
        {QVariant::fromValue(milliseconds(999)), "00:00:00.99"},
        {QVariant::fromValue(milliseconds(36000000)), "10:00:00.00"},
        {QVariant::fromValue(milliseconds(-1)), ""},
        {QVariant(QStringLiteral("long")), ""},
        {QVariant(), ""},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(MediaClipPropertiesWidget::durationText(c.value).toStdString(), c.text);
}

TEST(MediaClipPropertiesWidget, RatesReadWithTwoDecimals)
{
    const TextCase frames[] = {{29.97, "29.97 fps"},
                               {25.0, "25.00 fps"},
                               {std::numeric_limits<double>::quiet_NaN(), ""},
                               {QVariant(QStringLiteral("fast")), ""}};
    for (const TextCase& c : frames)
        EXPECT_EQ(MediaClipPropertiesWidget::frameRateText(c.value).toStdString(), c.text);
    const TextCase bits[] = {{12340.0, "12.34 Mbps"},
                             {800.0, "0.80 Mbps"},
                             {std::numeric_limits<double>::infinity(), ""}};
    for (const TextCase& c : bits)
        EXPECT_EQ(MediaClipPropertiesWidget::bitRateText(c.value).toStdString(), c.text);
}

} // namespace
