#include "scheduling/views/calendar_spacer.h"

#include <QWidget>

namespace Scheduling::Calendar {

QWidget* makeExpandingSpacer(QWidget* parent)
{
    auto* spacer = new QWidget(parent);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    return spacer;
}

} // namespace Scheduling::Calendar
