// A broadcast to the instance that the last variable names (a copy of the variables).
#pragma once

#include "script/lua/script_variant.h"

#include <QEvent>

#include <vector>

class IoMBroadcastEvent : public QEvent
{
public:
    explicit IoMBroadcastEvent(std::vector<ScriptApi::Variant> variables);
    ~IoMBroadcastEvent() override;

    // Registered on first use.
    static QEvent::Type type();

    std::vector<ScriptApi::Variant> variables;
};
