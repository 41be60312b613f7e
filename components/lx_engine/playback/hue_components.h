// The emitter colour names of fixture definitions ("Red", "Amber", "Warm-White"...) with their
// three component weights, and the display colour of a set of weights. A process-wide table of
// fifteen built-in entries that "huecomponents.txt" files of the fixture-library folders extend
// or override; the application engine loads it once at start-up on the main thread, the scene
// editors and the plan view only read it afterwards.
#pragma once

#include <QColor>
#include <QString>

#include <map>
#include <optional>

struct HueComponents
{
    double a = 0;
    double b = 0;
    double c = 0;

    bool operator==(const HueComponents& other) const
    {
        return a == other.a && b == other.b && c == other.c;
    }
};

using HueComponentsTable = std::map<QString, HueComponents>;

// Resets the table to the built-in entries, then reads "/fixtures/huecomponents.txt" below the
// system folder, the download folder and the user folder, in this order: a later file overrides
// earlier entries name by name. Missing files and malformed lines are skipped silently.
void loadHueComponents(const QString& systemFolder, const QString& userFolder,
                       const QString& downloadFolder);
// Exact, case-sensitive lookup; none when the name is not in the table.
std::optional<HueComponents> findHueComponents(const QString& name);
// The whole table (read-only after loading).
const HueComponentsTable& hueComponentsTable();
// The fifteen built-in entries.
const HueComponentsTable& defaultHueComponents();
// The display colour of the weights, brightest channel at full; black for all-zero weights.
QColor hueComponentsToColour(const HueComponents& weights);
