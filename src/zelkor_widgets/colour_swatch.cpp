#include "zelkor_widgets/colour_swatch.h"

#include <algorithm>

namespace {

ColourSwatch* activeColourSwatch = nullptr;

} // namespace

ColourSwatch::ColourSwatch(QObject* parent) : QObject(parent), m_colours(3)
{
    registerRgbDataMetaTypes();
}

ColourSwatch::~ColourSwatch()
{
    if (activeColourSwatch == this) {
        activeColourSwatch = nullptr;
        emit activeSwatchChanged();
    }
}

ColourSwatch* ColourSwatch::activeSwatch()
{
    return activeColourSwatch;
}

void ColourSwatch::setCapacity(unsigned n)
{
    if (n == m_capacity)
        return;
    m_capacity = n;
    m_colours.resize(n);
    emit swatchChanged();
}

void ColourSwatch::addColour(const RGBData& colour)
{
    if (!m_colours.empty() && m_colours.front() == colour)
        return;
    const auto it = std::find(m_colours.begin(), m_colours.end(), colour);
    if (it != m_colours.end())
        m_colours.erase(it);
    m_colours.insert(m_colours.begin(), colour);
    if (m_colours.size() > m_capacity)
        m_colours.pop_back();
    emit swatchChanged();
}

void ColourSwatch::activate()
{
    if (activeColourSwatch == this)
        return;
    activeColourSwatch = this;
    emit activeSwatchChanged();
}

void ColourSwatch::deactivate()
{
    if (activeColourSwatch != this)
        return;
    activeColourSwatch = nullptr;
    emit activeSwatchChanged();
}
