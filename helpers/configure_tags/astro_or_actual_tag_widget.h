// The editor of a 24-hour-rhythm tag: name, number and the start, a fixed time or a sun event
// with an offset, whose component pushes the tag time commands.
#pragma once

#include "helpers/configure_tags/configure_tag_widget.h"

class AstroOrActualTimeComponent;

class AstroOrActualTagWidget : public ConfigureTagWidget
{
public:
    explicit AstroOrActualTagWidget(TovikAppEngine& engine, QWidget* parent = nullptr);
    ~AstroOrActualTagWidget() override;

    TagSet::Type tagSetType() const override { return TagSet::Type::TwentyFourHourRhythm; }
    void retranslate() override;
    void setTag(std::int32_t tagId) override;
    void refresh(std::int32_t tagId) override;

    AstroOrActualTimeComponent* timeComponent() const { return m_time.get(); }

private:
    std::unique_ptr<AstroOrActualTimeComponent> m_time;
};
