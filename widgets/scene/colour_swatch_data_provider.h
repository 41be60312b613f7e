// ColourSwatchDataProvider: what the saved-colours panel works through. It names the palette to
// show, applies a clicked colour to whatever is being edited, saves the colour being edited into
// the palette and deletes colours from it. The static scene editor and the colour picker popup
// each bind the panel to their own edit.
#pragma once

#include "zelkor_core/rgb_data_meta_type.h"

#include <QObject>

class ColourPalette;

class ColourSwatchDataProvider : public QObject
{
    Q_OBJECT
public:
    explicit ColourSwatchDataProvider(QObject* parent = nullptr) : QObject(parent) {}

    virtual ColourPalette* palette() = 0;
    // Makes the colour the one being edited.
    virtual void applyColour(const RGBData& colour) = 0;
    // Whether the colour being edited can be saved.
    virtual bool canSaveColour() = 0;
    virtual void saveColour() = 0;
    virtual void removeColour(const RGBData& colour) = 0;

signals:
    // The colour being edited changed.
    void colourChanged();
    // Also when an equal colour was in the palette already, which then stays as it was.
    void colourSavedToPalette(RGBData colour);
};
