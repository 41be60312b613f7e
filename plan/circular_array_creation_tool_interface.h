// The layout interface of a circle of fixtures: a creation drag sets the radius and as many
// fixtures as fit the circumference side by side; the ring resizes the radius.
#pragma once

#include "plan/array_creation_tool_interface.h"

class CircularArrayCreationToolInterface : public ArrayCreationToolInterface
{
    Q_OBJECT
public:
    using ArrayCreationToolInterface::ArrayCreationToolInterface;

    int ringTolerance() const { return m_ringTolerance; }

    void updateGeometry() override;
    int handleAt(const QPointF& point) const override;
    bool contains(const QPointF& point) const override;

protected:
    void dragCreate(const QPointF& point) override;
    void dragResize(const QPointF& point) override;
    void showResizeCursor(const QPointF& point, int edges) override;

private:
    double squaredDistance(const QPointF& point) const;

    // Screen pixels.
    int m_ringTolerance = 10;
};
