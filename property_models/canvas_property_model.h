// The property model of a canvas: its length unit, size, background colour and grid. The base
// keeps the values itself and changes them directly; subclasses supply the length strategy the
// length editors follow and what "Fit to background" does.
#pragma once

#include "zelkor_core/length_unit.h"
#include "zelkor_widgets/abstract_property_model.h"

#include <QSize>

#include <cstdint>
#include <memory>

class QAction;

namespace Zelkor {
class LengthStrategy;
}

class CanvasPropertyModel : public AbstractPropertyModel
{
    Q_OBJECT

public:
    enum Property {
        Units = 0,
        Width = 1,
        Height = 2,
        Size = 3,
        BackgroundColour = 4,
        GridVisible = 5,
        GridColour = 6,
        GridSpacing = 7,
        GridSubdivisions = 8,
    };

    explicit CanvasPropertyModel(QObject* parent = nullptr);
    ~CanvasPropertyModel() override;

    QVariant value(int propertyId) const override;
    bool setValue(int propertyId, const QVariant& value) override;
    Flags flags(int propertyId) const override;
    QAction* action(int actionId) const override;
    std::vector<int> propertyIds() const override;
    void retranslate() override;

    virtual std::shared_ptr<Zelkor::LengthStrategy> lengthStrategy() const = 0;
    // Each returns true exactly when the value changed.
    virtual bool setUnits(Zelkor::LengthUnit units);
    virtual bool setWidth(unsigned width);
    virtual bool setHeight(unsigned height);
    virtual bool setSize(const QSize& size);
    virtual bool setBackgroundColour(unsigned colour);
    virtual bool setGridVisible(bool visible);
    virtual bool setGridColour(unsigned colour);
    virtual bool setGridSpacing(unsigned spacing);
    virtual bool setGridSubdivisions(unsigned subdivisions);
    virtual void fitToBackground() = 0;

    Zelkor::LengthUnit units() const { return m_units; }
    QSize size() const { return QSize(static_cast<int>(m_width), static_cast<int>(m_height)); }
    unsigned gridSpacing() const { return m_gridSpacing; }
    bool isGridVisible() const { return m_gridVisible; }
    QAction* fitToBackgroundAction() const { return m_fitToBackground; }

private:
    Zelkor::LengthUnit m_units = Zelkor::LengthUnit::None;
    std::uint32_t m_width = 8000;
    std::uint32_t m_height = 6000;
    std::uint32_t m_gridSpacing = 100;
    std::uint32_t m_backgroundColour = 0;
    bool m_gridVisible = false;
    std::uint32_t m_gridColour = 0;
    std::uint32_t m_gridSubdivisions = 0;
    QAction* m_fitToBackground;
};
