// The schedule helper's question after the user deletes one occurrence of a series by key: the
// whole series, this occurrence only, or this and all later ones. The page changes nothing; the
// helper pushes the command for the chosen option. An event that a tag set's rule keeps may only
// lose single occurrences.
#pragma once

#include "widgets/util/helper/helper_menu_page.h"

#include "archive/object_base.h"

#include <QDate>
#include <QMetaType>

class DeleteRecurringEventPage : public HelperMenuPage
{
    Q_OBJECT
public:
    enum Option : std::int32_t { AllEvents = 0, ThisEventOnly = 1, ThisAndFutureEvents = 2 };
    Q_ENUM(Option)

    explicit DeleteRecurringEventPage(QWidget* helper);
    ~DeleteRecurringEventPage() override;

    void enter() override;
    // Forgets the event and date; always allowed.
    bool leave(HelperLeaveReason reason) override;

    Archive::ObjectId eventId = Archive::INVALID_OBJECT;
    QDate instanceDate;
};

Q_DECLARE_METATYPE(DeleteRecurringEventPage::Option)
