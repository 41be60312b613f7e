// The application's theme: where the built-in resources are looked up (the folder of the theme
// named by preference 0 before the resource root), the application fonts, and the style,
// palette and default font. A change of the theme preference installs a new style and palette.
#pragma once

#include <QObject>
#include <QString>

class Preferences;

class TovikAppTheme : public QObject
{
    Q_OBJECT
public:
    // The preferences are not owned; the theme is applied once before the constructor returns.
    explicit TovikAppTheme(Preferences* preferences);
    ~TovikAppTheme() override;

    // Registers the compiled resource file under "/theme" and searches its folder first from the
    // next search path update on; called before any theme exists.
    static void setThemeOverride(const QString& path);

signals:
    void themeChanged();

private:
    void onPreferenceChanged(uint id);
    void updateSearchPaths();
    void loadFonts();
    void applyStyle();

    Preferences* m_preferences;
};
