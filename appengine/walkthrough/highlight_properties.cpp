#include "appengine/walkthrough/highlight_properties.h"

#include <QWidget>

HighlightProperties::HighlightProperties(TovikAppEngine& engine, QObject* parent)
    : TargetedWalkthroughStep(0x0102, 0x0100, parent)
{
    // The class lives above the engine and is found by its name.
    setTarget(findFirstInheriting(mainWindow(engine), "PropertiesWidget"));
}

HighlightProperties::~HighlightProperties() = default;

QString HighlightProperties::title() const
{
    return tr("Properties");
}

QString HighlightProperties::text() const
{
    return tr("Adjust settings and perform actions for the selected item.");
}
