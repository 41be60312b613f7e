// Decides which time texts may be typed (1:30, 90, 1.5h, 1h30m, 45s, and optionally clock
// times such as 1.30pm) and reads an accepted text as a number of milliseconds.
#pragma once

#include "zelkor_core/durations.h"

#include <QRegularExpressionValidator>

class NaturalTimeValidator : public QRegularExpressionValidator
{
public:
    // The largest time a text can give: just below the edit widget's "no time".
    static constexpr millisecs largestTime = 2147483646;

    explicit NaturalTimeValidator(bool compact, QObject* parent = nullptr);

    State validate(QString& text, int& position) const override;
    // Replaces the text by the canonical form of its time.
    void fixup(QString& text) const override;

    // Reads the text into time() and returns it; 0 for a text of no known form.
    millisecs parse(const QString& text) const;
    millisecs time() const { return m_time; }

    int frameRate() const { return m_frameRate; }
    void setFrameRate(int frameRate);
    void setCompact(bool compact);
    bool allowsClockTimes() const { return m_allowClockTimes; }
    void setAllowClockTimes(bool allow);

private:
    millisecs parseClockTime(const QString& text, bool& matched) const;
    qint64 fraction(const QString& digits) const;

    mutable millisecs m_time = 0;
    int m_frameRate = 0;
    bool m_compact;
    bool m_allowClockTimes = false;
};
