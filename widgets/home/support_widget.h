// The home page's support block: the "Walkthroughs" button, which opens the walkthroughs helper,
// and one button per configured address (the edition's online manual, feedback by e-mail, the
// edition's online support), in a grid of two columns filled row by row. A button whose address
// is empty (not configured) or neither a web nor an e-mail address is not made. The buttons take
// the page's background and text colours, so they read as plain text.
#pragma once

#include "widgets/util/product_constants.h"
#include "zelkor_widgets/translatable_widget.h"

#include <QPushButton>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <vector>

class QGridLayout;
class TovikAppEngine;

class SupportWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    // A button that opens an address with the desktop's handler for web pages and e-mail.
    class UrlButton : public TranslatableWidget<QPushButton, Ui::NoForm>
    {
    public:
        using TextFunction = std::function<QString()>;

        UrlButton(const QUrl& url, TextFunction text, TextFunction description,
                  QWidget* parent = nullptr);

        const QUrl& url() const { return m_url; }
        void openUrl();
        void retranslate() override;

    private:
        QUrl m_url;
        TextFunction m_text;
        TextFunction m_description;
    };

    // feedbackAddress: the e-mail address of "Send Feedback"; the button is left out when it
    // is empty, as it is unless the build configures one.
    SupportWidget(TovikAppEngine& engine, QWidget* parent = nullptr,
                  const QString& feedbackAddress = ProductConstants::supportWidgetAddress);

    QPushButton* walkthroughsButton() const { return m_walkthroughsButton; }
    const std::vector<UrlButton*>& urlButtons() const { return m_urlButtons; }
    QGridLayout* grid() const { return m_grid; }

    void retranslate() override;

protected:
    bool event(QEvent* event) override;

private:
    void createWidgets(TovikAppEngine& engine);
    void addUrlButton(const QUrl& url, UrlButton::TextFunction text,
                      UrlButton::TextFunction description);
    void addToGrid(QWidget* button);
    void applyPalette();
    void openWalkthroughs();

    TovikAppEngine& m_engine;
    QString m_feedbackAddress;
    QGridLayout* m_grid;
    QPushButton* m_walkthroughsButton = nullptr;
    std::vector<UrlButton*> m_urlButtons;
    int m_gridItems = 0;
};
