// A Qt object for engine tests that gives the theme's change signal.
#pragma once

#include <QObject>

class ThemeSignalSource : public QObject
{
    Q_OBJECT

signals:
    void themeChanged();
};
