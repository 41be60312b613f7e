// The schedule helper's overview of one event: four cards, Task, Start, End and Recurrence, each
// with the event's current setting. A click reports the card's property through activated; the
// helper follows it only while the card is enabled. The page records edits in an undo scope of
// its own, which the helper pauses while the event's other pages are open.
#pragma once

#include "widgets/util/helper/helper_list_page.h"

#include "scheduling/event/event_summary_model.h"

#include "archive/object_base.h"

#include <QDate>

#include <memory>

class EventSummaryModel;
class TovikAppEngine;

class EventSummaryPage : public HelperListPage
{
    Q_OBJECT
public:
    EventSummaryPage(QWidget* helper, TovikAppEngine& engine);
    ~EventSummaryPage() override;

    void setEvent(Archive::ObjectId eventId, const QDate& instanceDate);
    void setGeneratorKind(std::uint8_t kind);
    std::uint8_t generatorKind() const;
    bool isPropertyEnabled(Scheduling::EventSummaryProperty property) const;
    EventSummaryModel* model() const { return m_model.get(); }

    void enter() override;
    void retranslate() override;

private:
    std::unique_ptr<EventSummaryModel> m_model;
};
