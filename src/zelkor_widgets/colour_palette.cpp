#include "zelkor_widgets/colour_palette.h"

#include "zelkor_widgets/colour_palette_model.h"

#include <algorithm>

ColourPalette::ColourPalette(QObject* parent) : QObject(parent)
{
    registerRgbDataMetaTypes();
}

ColourPalette::~ColourPalette()
{
    unregisterPalette(this);
}

void ColourPalette::clear()
{
    m_colours.clear();
    emit changed();
}

void ColourPalette::addColour(const RGBData& colour)
{
    m_colours.push_back(colour);
    emit changed();
}

void ColourPalette::moveColour(int from, int to)
{
    // Negative positions are refused like positions beyond the end.
    if (from == to || from < 0 || to < 0 || from >= count() || to >= count())
        return;
    const RGBData moved = m_colours[size_t(from)];
    m_colours.erase(m_colours.begin() + from);
    m_colours.insert(m_colours.begin() + to, moved);
    emit changed();
}

void ColourPalette::removeColour(const RGBData& colour)
{
    const auto end = std::remove(m_colours.begin(), m_colours.end(), colour);
    if (end == m_colours.end())
        return;
    m_colours.erase(end, m_colours.end());
    emit changed();
}

void ColourPalette::removeAt(int position)
{
    if (position < 0 || position >= count())
        return;
    m_colours.erase(m_colours.begin() + position);
    emit changed();
}

bool ColourPalette::contains(const RGBData& colour) const
{
    return std::find(m_colours.begin(), m_colours.end(), colour) != m_colours.end();
}

RGBData ColourPalette::colour(int position) const
{
    if (position < 0 || position >= count())
        return RGBData();
    return m_colours[size_t(position)];
}

ColourPaletteModel* ColourPalette::model()
{
    // Lives until the process ends, so palettes destroyed late can still unregister.
    static ColourPaletteModel* const instance = new ColourPaletteModel();
    return instance;
}

void ColourPalette::registerPalette(ColourPalette* palette)
{
    model()->addPalette(palette);
}

void ColourPalette::unregisterPalette(ColourPalette* palette)
{
    model()->removePalette(palette);
}
