// ColourPalette: a named, ordered list of colours that the user collects; its owner fills and
// keeps it, and registers it to list it in the process-wide palette model.
#pragma once

#include "zelkor_core/rgb_data_meta_type.h"

#include <QObject>
#include <QString>

#include <vector>

class ColourPaletteModel;

class ColourPalette : public QObject
{
    Q_OBJECT
public:
    explicit ColourPalette(QObject* parent = nullptr);
    ~ColourPalette() override;

    QString name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }

    const std::vector<RGBData>& colours() const { return m_colours; }
    int count() const { return int(m_colours.size()); }

    void clear();
    void addColour(const RGBData& colour);
    void moveColour(int from, int to);
    void removeColour(const RGBData& colour);
    void removeAt(int position);
    bool contains(const RGBData& colour) const;
    RGBData colour(int position) const;

    static ColourPaletteModel* model();
    static void registerPalette(ColourPalette* palette);
    static void unregisterPalette(ColourPalette* palette);

signals:
    void changed();

private:
    QString m_name;
    std::vector<RGBData> m_colours;
};
