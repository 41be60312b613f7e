// The expanding empty widget that centres a calendar bar's middle between its arrows.
#pragma once

class QWidget;

namespace Scheduling::Calendar {

QWidget* makeExpandingSpacer(QWidget* parent);

} // namespace Scheduling::Calendar
