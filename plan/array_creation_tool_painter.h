// Draws the array being laid out into the plan scene's foreground: every fixture at its future
// place (in the alert colour outside the parent space, in the text colour past the capacity
// limit), the numbering path through them, the outline, the rotation handle and the resize
// cursor. Built by the array creation tool over the tool's model.
#pragma once

#include "commands/fixture_array.h"

#include <QObject>

#include <cstdint>

class ArrayCreationToolModelAccess;
class ArrayRotationHandle;
class QPainter;
class QPalette;
class TovikAppEngine;
struct ArrayPreview;

class ArrayCreationToolPainter : public QObject
{
    Q_OBJECT
public:
    ArrayCreationToolPainter(ArrayPreview& preview, ArrayRotationHandle& rotationHandle,
                             TovikAppEngine& engine, QObject* parent = nullptr);

    // RGB; 0 when the parent space has no colour.
    std::uint32_t spaceColour() const { return m_spaceColour; }

    void paint(QPainter& painter, const QPalette& palette) const;
    void paintFixtures(QPainter& painter, const QPalette& palette) const;
    void paintOrderPath(QPainter& painter, const QPalette& palette,
                        const QPointF& globalPosition) const;
    void paintOutline(QPainter& painter, const QPalette& palette) const;

private slots:
    void onValuesChanged(const PropertyChangeMap& values);

private:
    void updateSpaceColour(const QVariant& spaceId);

    std::uint32_t m_spaceColour = 0;
    ArrayCreationToolModelAccess* m_model;
    ArrayPreview& m_preview;
    ArrayRotationHandle& m_rotationHandle;
};
