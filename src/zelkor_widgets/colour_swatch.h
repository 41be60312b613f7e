// ColourSwatch: a short most-recently-used list of colours, most recent first. One swatch at a
// time is the process-wide active one, which the colour picker dialog shows and extends.
#pragma once

#include "zelkor_core/rgb_data_meta_type.h"

#include <QObject>

#include <vector>

class ColourSwatch : public QObject
{
    Q_OBJECT
public:
    explicit ColourSwatch(QObject* parent = nullptr);
    ~ColourSwatch() override;

    unsigned capacity() const { return m_capacity; }
    void setCapacity(unsigned n);
    const std::vector<RGBData>& colours() const { return m_colours; }
    void addColour(const RGBData& colour);

    void activate();
    void deactivate();
    static ColourSwatch* activeSwatch();

signals:
    void swatchChanged();
    void activeSwatchChanged();

private:
    unsigned m_capacity = 3;
    std::vector<RGBData> m_colours;
};
