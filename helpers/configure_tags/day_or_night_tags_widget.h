// The tags of a day-or-night tag set: when Daytime starts (a fixed time or a dawn event) and when
// Night-time starts (a fixed time or a dusk event). From the first finish on, a Night-time start
// not after the Daytime start is refused with a warning beside the Daytime start; each showing
// of a set starts with a fresh validator that has not judged yet.
#pragma once

#include "helpers/configure_tags/configure_tag_set_widget.h"

#include "commands/operations/time_id.h"

#include <memory>

class AstroOrActualTimeComponent;
class EndTimeAfterStartTimeValidator;
class QLabel;

class DayOrNightTagsWidget : public ConfigureTagSetWidget
{
    Q_OBJECT
public:
    explicit DayOrNightTagsWidget(TovikAppEngine& engine, QWidget* parent = nullptr);
    ~DayOrNightTagsWidget() override;

    TagSet::Type tagSetType() const override { return TagSet::Type::DayNight; }
    void retranslate() override;
    bool isValid() const override;
    bool canFinish() override;
    void leave() override;
    void tagChanged(Archive::ObjectId tagId) override;
    void setTagSet(std::int32_t tagSetId) override;
    void refresh(std::int32_t tagSetId) override;

    void emitDayStartChanged();
    void emitNightStartChanged();

    AstroOrActualTimeComponent* dayComponent() const { return m_day.get(); }
    AstroOrActualTimeComponent* nightComponent() const { return m_night.get(); }
    EndTimeAfterStartTimeValidator* validator() const { return m_validator.get(); }

signals:
    void dayStartChanged(const TovikOperations::TimeId& start);
    void nightStartChanged(const TovikOperations::TimeId& start);

private:
    void createValidator();
    void updateWarning() const;

    std::int32_t m_dayTag = -1;
    std::int32_t m_nightTag = -1;
    QLabel* m_header;
    std::unique_ptr<AstroOrActualTimeComponent> m_day;
    std::unique_ptr<AstroOrActualTimeComponent> m_night;
    std::unique_ptr<EndTimeAfterStartTimeValidator> m_validator;
};
