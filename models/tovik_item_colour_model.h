// The ten item colours groups can be given, one row each with its colour under role 257 and,
// once the theme has been applied, a round swatch icon. The engine owns one (member 97).
#pragma once

#include <QStandardItemModel>

class TovikItemColourModel : public QStandardItemModel
{
public:
    static constexpr int ColourRole = Qt::UserRole + 1;

    explicit TovikItemColourModel(QObject* parent = nullptr);

    // Draws the swatch icons again at the current style's small icon size.
    void refreshIcons();
};
