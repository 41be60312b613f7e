// Gobo images and named colours that fixture parameters refer to by name. Gobos are the PNG
// files of the library folders' "gobos" folders (scaled to 128 x 128) plus the built-in "open"
// gobo; a name ending in " <>", " >>" or " <<" answers the gobo with a rotation overlay, made
// once and cached. Colours come from the folders' "fixtures/colours.txt" lists. The application
// engine owns one, empty until initialise; the plan's live feedback asks it for the pixmaps of
// the gobo parameters, the project save for the gobos it uses. Main thread only.
#pragma once

#include "zelkor_core/rgb_data.h"

#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QString>

#include <map>

class FileArchive;

class GoboColourLibrary
{
    Q_DECLARE_TR_FUNCTIONS(GoboColourLibrary)

public:
    GoboColourLibrary() = default;

    // Stores folderA as folder 1, folderC as folder 0 and folderB as folder 2, loads colours
    // and gobos of folders 1, 0 and 2 in that order, then the built-in images.
    void initialise(const QString& folderA, const QString& folderB, const QString& folderC);
    // Load one stored folder (0, 1 or 2) again, on top of what is held.
    void reloadColours(int folder);
    void reloadGobos(int folder);
    // Empties the gobos and loads those of folders 1, 2, 0 and the extra folder.
    void rescanGobos(const QString& extraFolder);
    void addGobos(const QString& folder);
    // True when the colour list opened, or the gobo folder exists.
    bool loadColours(const QString& folder);
    bool loadGobos(const QString& folder);

    // A null pixmap for a name without a gobo. The reference stays valid while the library
    // lives and its gobos are not rescanned.
    const QPixmap& goboPixmap(const QString& name);
    // The list colour of the name, else Qt's colour of that name (invalid when none).
    QColor colour(const QString& name) const;
    QString colourName(const RGBData& colour) const;
    // "Name - rgb(r,g,b)", "rgb(r,g,b)" for a "#" value without a list name, or the name
    // itself when it is no colour.
    QString describeColour(const QString& name) const;
    // The open gobo (30 x 30) tinted with the colour; with half, its right half black.
    QPixmap tintedOpenGobo(const QColor& colour, bool half) const;
    // Adds the gobos that the project's fixture elements and models name for the two gobo
    // functions to the archive, as folder/name.png, in name order.
    void writeUsedGobos(FileArchive& archive, const QString& folder) const;

    const std::map<QString, QColor>& colours() const { return m_colours; }

private:
    void loadBuiltInImages();
    QString storedFolder(int folder) const;

    QString m_folder0;
    QString m_folder1;
    QString m_folder2;
    std::map<QString, QColor> m_colours;
    std::map<RGBData, QString> m_colourNames;
    std::map<QString, QPixmap> m_gobos;
    QImage m_openGobo;
    QImage m_rotateBoth;
    QImage m_rotateForward;
    QImage m_rotateReverse;
};
