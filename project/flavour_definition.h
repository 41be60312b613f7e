// The branded edition in force: its flavour code (written into every project file and checked
// when one is opened), its product name, the labels of the controller's rotary dial and
// contact-closure connections, its help, support and social web addresses and the feature
// switches a new project starts with. The editions themselves and their choice at start-up
// belong to the application engine; the project documents and operations see only this base.
#pragma once

#include "project/gpio_properties.h"
#include "project/rotary_dial_properties.h"

#include <QString>
#include <QUrl>
#include <QUuid>

#include <memory>
#include <set>

class GuiFeatures;

class FlavourDefinition
{
public:
    // The edition's web addresses; an empty address means it has no such link.
    struct Links
    {
        QUrl helpHomePage;
        QUrl technicalSupportPage;
        QUrl facebookPage;
        QUrl instagramPage;
        QUrl linkedInPage;
        QUrl twitterPage;
    };

    // The edition named by the hidden command-line option. In developer mode "brisol", "veloran"
    // and "nimbra" (case-sensitive) choose their edition; any other name, and every name outside
    // developer mode, gives the maker's own edition. Defined with the editions, in the
    // application engine.
    static std::unique_ptr<FlavourDefinition> create(const QString& name, bool developerMode);

    virtual ~FlavourDefinition();
    FlavourDefinition(const FlavourDefinition&) = delete;
    FlavourDefinition& operator=(const FlavourDefinition&) = delete;

    // 1, 3 or 4.
    virtual int flavourCode() const = 0;
    // Sets the edition's states of its features in a freshly made GuiFeatures.
    virtual void applyGuiFeatureDefaults(GuiFeatures& features) const = 0;

    // productNameForCode of the flavour code.
    QString productName() const;
    const RotaryDialProperties& rotaryDialProperties() const { return *m_rotaryDialProperties; }
    // Null when the edition has no contact-closure labels.
    const GpioProperties* gpioProperties() const { return m_gpioProperties.get(); }
    const QUrl& helpHomePage() const { return m_links.helpHomePage; }
    const QUrl& technicalSupportPage() const { return m_links.technicalSupportPage; }
    const QUrl& facebookPage() const { return m_links.facebookPage; }
    const QUrl& instagramPage() const { return m_links.instagramPage; }
    const QUrl& linkedInPage() const { return m_links.linkedInPage; }
    const QUrl& twitterPage() const { return m_links.twitterPage; }

    // The resources a controller last said it holds (its reply to a resource-list request);
    // an upload sends those as empty placeholders.
    std::set<QUuid>& resourceUuids() { return m_resourceUuids; }
    const std::set<QUuid>& resourceUuids() const { return m_resourceUuids; }

protected:
    // Takes ownership of both property objects; the rotary dial properties are required.
    FlavourDefinition(std::unique_ptr<RotaryDialProperties> rotaryDialProperties,
                      std::unique_ptr<GpioProperties> gpioProperties, Links links);

private:
    std::unique_ptr<RotaryDialProperties> m_rotaryDialProperties;
    std::unique_ptr<GpioProperties> m_gpioProperties;
    Links m_links;
    std::set<QUuid> m_resourceUuids;
};

// 1 "Veloran Tessaro", 2 "Quarne Tolla", 3 "Brisol DMX Schemora", 4 "Solvanter Create", any other
// code "unknown". Fixed names, not translated.
QString productNameForCode(unsigned code);
