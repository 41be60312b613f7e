// The tags of a type-of-day tag set under the note that they name the day types. The set may be
// finished only when its tags cover every weekday; the refusal names the days left out.
#pragma once

#include "helpers/configure_tags/tag_list_tags_widget.h"

class TypeOfDayTagsWidget : public TagListTagsWidget
{
    Q_OBJECT
public:
    explicit TypeOfDayTagsWidget(TovikAppEngine& engine, QWidget* parent = nullptr);

    TagSet::Type tagSetType() const override { return TagSet::Type::TypeOfDay; }
    void retranslate() override;
    bool canFinish() override;
    std::pair<QString, QString> invalidMessage() const override;
    void setTagSet(std::int32_t tagSetId) override;
    void refresh(std::int32_t tagSetId) override;

    // Bit n (0 Sunday to 6 Saturday) set: a tag of the set is active on that day.
    std::uint8_t assignedDays() const;
    // The names of the weekdays no tag covers, Sunday to Saturday, joined with ", ".
    QString unassignedDayNames() const;

private:
    TovikAppEngine& m_engine;
    mutable std::uint8_t m_assignedDays = 0;
    mutable bool m_assignedDaysKnown = false;
};
