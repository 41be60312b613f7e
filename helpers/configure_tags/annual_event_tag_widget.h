// The editor of a season tag: name and number, then the day and month the season starts each
// year; a changed date pushes "Set annual event".
#pragma once

#include "helpers/configure_tags/configure_tag_widget.h"

#include "zelkor_core/month.h"

class DayMonthWidget;
class QLabel;

class AnnualEventTagWidget : public ConfigureTagWidget
{
    Q_OBJECT
public:
    explicit AnnualEventTagWidget(TovikAppEngine& engine, QWidget* parent = nullptr);

    TagSet::Type tagSetType() const override { return TagSet::Type::Season; }
    void retranslate() override;
    void setTag(std::int32_t tagId) override;
    void refresh(std::int32_t tagId) override;

    DayMonthWidget* dateWidget() const { return m_date; }

private:
    void onDateChanged(int day, Zelkor::Month month);

    QLabel* m_label;
    DayMonthWidget* m_date;
};
