// Drag data that names one scene type (0 Static, 1 Dynamic, 2 Timeline), from the scene library
// onto the canvas. It lives only inside the application: drop targets check hasFormat and cast
// the data back, nothing is serialised.
#pragma once

#include <QMimeData>

#include <cstdint>

class SceneTypeMimeData : public QMimeData
{
    Q_OBJECT
public:
    static const QString sceneTypeFormat;

    explicit SceneTypeMimeData(std::uint8_t type);

    std::uint8_t sceneType() const { return m_type; }

    // Only the scene-type format.
    bool hasFormat(const QString& mimeType) const override;
    QStringList formats() const override;

private:
    std::uint8_t m_type;
};
