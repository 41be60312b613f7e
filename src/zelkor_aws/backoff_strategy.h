// How long to wait before a retry of a failed HTTP request, and how many retries there are.
#pragma once

#include <QtGlobal>

class BackoffStrategy
{
public:
    explicit BackoffStrategy(int maxRetries) : m_maxRetries(maxRetries) {}
    virtual ~BackoffStrategy();

    // Milliseconds to wait before the retry that follows the given number of earlier retries.
    virtual qint64 delay(int attempt) = 0;
    int maxRetries() const { return m_maxRetries; }

private:
    int m_maxRetries;
};
