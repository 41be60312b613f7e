// The mouse handler a view holds until an application installs its own: hover, selection and
// drag previews work, finished gestures report nothing.
#pragma once

#include "scheduling/views/mouse_handling.h"

namespace Scheduling {

// The handler of a view that reports nothing.
class NullMouseHandler : public MouseHandler
{
public:
    using MouseHandler::MouseHandler;
    void addNewRange(const QDateTime&, const QDateTime&) override {}
    void moveInstance(const EventInstance&, const QDateTime&) override {}
    void modifyInstanceStart(const EventInstance&, const QDateTime&) override {}
    void modifyInstanceEnd(const EventInstance&, const QDateTime&) override {}
};

} // namespace Scheduling
