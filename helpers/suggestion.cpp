#include "helpers/suggestion.h"

Suggestion::Suggestion(QObject* parent) : QObject(parent) {}

Suggestion::~Suggestion() = default;

QUuid Suggestion::walkthroughId() const
{
    return QUuid();
}
