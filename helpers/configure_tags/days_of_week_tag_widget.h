// The editor of a type-of-day tag: name and number, then one box per weekday in the locale's
// week order. A day another tag holds shows that tag's name; a day no tag holds shows "Not set".
// Checking a day takes it for this tag; unchecking gives it back to the tag that held it when the
// editor was bound, or to no tag.
#pragma once

#include "helpers/configure_tags/configure_tag_widget.h"

#include "archive/object_base.h"

#include <array>
#include <map>

class DayCheckBoxWidget;
class QLabel;

class DaysOfWeekTagWidget : public ConfigureTagWidget
{
    Q_OBJECT
public:
    explicit DaysOfWeekTagWidget(TovikAppEngine& engine, QWidget* parent = nullptr);

    TagSet::Type tagSetType() const override { return TagSet::Type::TypeOfDay; }
    void retranslate() override;
    void setTag(std::int32_t tagId) override;
    void refresh(std::int32_t tagId) override;

    // In display order.
    const std::array<DayCheckBoxWidget*, 7>& dayBoxes() const { return m_days; }
    QLabel* questionLabel() const { return m_question; }

private:
    void onDayToggled(std::uint8_t day, bool checked);

    std::array<DayCheckBoxWidget*, 7> m_days{};
    QLabel* m_question;
    // Per weekday, the other tag that held it when the editor was bound (-1: this tag or none).
    std::map<std::uint8_t, Archive::ObjectId> m_formerOwners;
};
