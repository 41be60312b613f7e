// The source of the look under edit: the scene editor hands the programming editor a provider
// while a scene is open. `LookReference` holds the provider's look alive while it is read.
#pragma once

#include <QObject>

#include <cstdint>
#include <memory>

class Look;

class LookReference
{
public:
    LookReference() = default;
    explicit LookReference(std::shared_ptr<const Look> look) : m_look(std::move(look)) {}

    // Null when the provider has no look.
    const Look* look() const { return m_look.get(); }

private:
    std::shared_ptr<const Look> m_look;
};

class LookProvider : public QObject
{
    Q_OBJECT
public:
    explicit LookProvider(QObject* parent = nullptr);
    ~LookProvider() override;

    virtual LookReference getLook() const = 0;
    // The space the scene plays in; -1 for none.
    virtual std::int32_t spaceId() const = 0;

signals:
    void lookChanged();
};
