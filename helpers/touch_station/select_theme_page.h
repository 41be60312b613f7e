// "Select a theme": the theme library's themes in a preview that steps through them; the chosen
// theme goes to the theme coordinator.
#pragma once

#include "widgets/util/helper/helper_page.h"

#include <QModelIndex>

class PreviewStationWidget;
class ThemeModelCoordinator;
class TovikHeaderLabel;

class SelectThemePage : public HelperPage
{
    Q_OBJECT
public:
    SelectThemePage(QWidget* helper, ThemeModelCoordinator* coordinator);

    QModelIndex currentIndex() const;
    PreviewStationWidget* preview() const { return m_preview; }
    void retranslate() override;

signals:
    void selectionChanged(const QModelIndex& index);

private:
    void showTheme(const QUuid& theme);
    void onIndexChanged(const QModelIndex& index);

    ThemeModelCoordinator* m_coordinator;
    TovikHeaderLabel* m_header;
    PreviewStationWidget* m_preview;
};
