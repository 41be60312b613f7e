// One background image of the plan canvas: an image among the project's resources (found by its
// UUID and name), placed at a position on the plan, scaled to real-world size and cropped. The
// layout lists its elements in z-order. Kept in typed array 51.
#pragma once

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <QPointF>
#include <QRectF>
#include <QString>
#include <QUuid>

#include <cstdint>

class BackgroundElement : public Archive::ObjectBase
{
public:
    static int staticTypeCode() { return 460; }

    const QUuid& getImageId() const { return m_imageId; }
    void setImageId(const QUuid& imageId) { m_imageId = imageId; }
    const QString& getImageName() const { return m_imageName; }
    void setImageName(const QString& name) { m_imageName = name; }
    double getScale() const { return m_scale; }
    void setScale(double scale) { m_scale = scale; }
    const QPointF& getPosition() const { return m_position; }
    void setPosition(const QPointF& position) { m_position = position; }
    // The part of the image shown, in image pixels.
    const QRectF& getCropRect() const { return m_cropRect; }
    void setCropRect(const QRectF& rect) { m_cropRect = rect; }
    std::uint8_t getFlags() const { return m_flags; }
    void setFlags(std::uint8_t flags) { m_flags = flags; }

    // All fields equal; the position and the crop rectangle compare as Qt compares them
    // (fuzzily), the scale exactly.
    bool operator==(const BackgroundElement& other) const;
    bool operator!=(const BackgroundElement& other) const { return !(*this == other); }

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    BackgroundElement* clone() const override;

private:
    QUuid m_imageId;
    QString m_imageName;
    double m_scale = 1.0;
    QPointF m_position;
    QRectF m_cropRect{0.0, 0.0, 0.0, 0.0};
    std::uint8_t m_flags = 0;
};

template <> inline Archive::ArrayId getArrayIdForType<BackgroundElement>()
{
    return 51;
}
