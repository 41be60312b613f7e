#include "zelkor_core/zelkor_state.h"

ZelkorState::ZelkorState(const QString& name, QState* parent) : QState(parent)
{
    setObjectName(name);
}

ZelkorState::ZelkorState(const QString& name, QState::ChildMode childMode, QState* parent)
    : QState(childMode, parent)
{
    setObjectName(name);
}

ZelkorState::~ZelkorState() = default;
