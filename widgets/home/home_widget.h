// The Home tab of the context panel while a project is open: the application's and the maker's
// logos around the support buttons, and beside them the project's getting-started suggestions.
// Built once with the main window's panels and kept for the window's life.
#pragma once

#include <QWidget>

class SupportWidget;
class SuggestionsWidget;
class SvgView;
class TovikAppEngine;

class HomeWidget : public QWidget
{
    Q_OBJECT

public:
    // The logos, from the current theme's resources.
    static constexpr const char* appLogoPath = "vlrn:/images/app_logo.svg";
    static constexpr const char* vendorLogoPath = "vlrn:/images/vendor_logo.svg";

    HomeWidget(TovikAppEngine& engine, QWidget* parent = nullptr);

    SvgView* appLogo() const { return m_appLogo; }
    SvgView* vendorLogo() const { return m_vendorLogo; }
    SupportWidget* supportWidget() const { return m_support; }
    SuggestionsWidget* suggestionsWidget() const { return m_suggestions; }

protected:
    bool event(QEvent* event) override;

private:
    void loadLogos();

    SvgView* m_appLogo;
    SvgView* m_vendorLogo;
    SupportWidget* m_support;
    SuggestionsWidget* m_suggestions;
};

// Makes the context panel's Home tab show a HomeWidget.
void registerHomePage();
