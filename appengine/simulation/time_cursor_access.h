// What the simulation needs of the timeline views' time cursor: time entries by kind (0 the
// user's drag in the time ruler, 1 the simulation's playback position, 2 the hover position),
// the smallest kind present being current. The timeline editors' cursor implements it.
#pragma once

#include <QObject>

#include <cstdint>
#include <optional>

class TimeCursorAccess : public QObject
{
    Q_OBJECT
public:
    enum Kind : int { Drag = 0, Playback = 1, Hover = 2 };

    using QObject::QObject;
    ~TimeCursorAccess() override;

    // Milliseconds.
    virtual void setTime(int kind, std::int64_t time) = 0;
    virtual void removeTime(int kind) = 0;
    virtual std::optional<std::int64_t> currentTime() const = 0;
    virtual std::optional<int> currentKind() const = 0;

signals:
    void timeChanged(std::optional<std::int64_t> time);
    void timeTypeChanged(std::optional<int> kind);
};
