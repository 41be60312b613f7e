// The messages a handler collected, each with its annotation (invalid for a plain message), in
// the order they were reported.
#pragma once

#include <QString>
#include <QVariant>

#include <vector>

struct AnnotatedMessage
{
    QString message;
    QVariant annotation;
};

class AnnotatedMessageList
{
public:
    const std::vector<AnnotatedMessage>& messages() const { return m_messages; }

protected:
    void append(const QString& message, const QVariant& annotation)
    {
        m_messages.push_back({message, annotation});
    }

private:
    std::vector<AnnotatedMessage> m_messages;
};
