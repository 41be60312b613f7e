// Fixed names shared by the project model: the resource folders of a project, the display names of
// several enumerations, the default colours, the content target colours and a few small text and
// flag helpers. Everything here is a constant or a pure function.
#pragma once

#include <QString>
#include <boost/dynamic_bitset.hpp>
#include <cstdint>

namespace Archive {

// Sub-folders of a project's working folder, in the order in which they are built.
namespace ProjectFolderNames {
extern const QString resources;
extern const QString mediaImages;
extern const QString webInterface;
extern const QString customTheme;
extern const QString ioModules;
extern const QString customCertificate;
extern const QString frameArrays;
extern const QString interfaceFonts;
extern const QString gobos;
extern const QString dmxRecordings;
} // namespace ProjectFolderNames

// Names translated at every call (context "QObject"); out of range gives "Unknown".
QString dimmerCurveName(int curve);
QString contentTargetName(int target);
QString elementShapeName(int shape);
QString spaceTypeName(int type);

// Names translated once at start-up; out of range (or negative) gives "Unknown".
QString parameterKindName(int kind);
QString offsetStyleName(int style);
QString crossfadePathName(int path);
QString skewDirectionName(int direction);
QString skewTypeName(int type);
QString skew2DTypeName(int type);
QString effectShapeName(int shape);
QString dviResolutionName(int resolution);

// "#rrggbb" of a default colour 1-6; 0 gives an empty text, above 6 a null text.
QString defaultColourText(int index);
// ARGB colour of a content target -3 to 7; any other index gives 0.
std::uint32_t contentTargetColour(int index);

// A colour component by name and its position among red, green, blue, amber and white.
struct ColourComponent
{
    QString name;
    std::int32_t order = 0;
};
// Sets record.order to the position of record.name (case-insensitive), or 5 when unknown.
void colourComponentOrder(ColourComponent& record);

// Group of the low flag byte of the set's first word (0-3), or 255 when no flag is set.
std::uint8_t bitGroupIndex(const boost::dynamic_bitset<std::uint64_t>& flags);

// The text with every line feed turned into a space.
QString singleLine(const QString& text);

} // namespace Archive
