// Scales a rendered framebuffer down on the GPU before it is read back: each target pixel is the
// area-weighted average of the source pixels under it (as QImage's smooth scale computes on the
// CPU), upscaled axes are filtered bilinearly. Only the small picture crosses to the CPU.
// Lives in one OpenGL context: make it current around every call and the destruction.
#pragma once

#include <QImage>
#include <QSize>

#include <memory>
#include <utility>

class QOpenGLBuffer;
class QOpenGLFramebufferObject;
class QOpenGLShaderProgram;

class FramebufferDownscaler
{
public:
    FramebufferDownscaler();
    ~FramebufferDownscaler();

    // The source's picture at size; null when the context cannot do it (the caller then scales
    // on the CPU). The target framebuffer is made again only for a new size.
    QImage scaled(QOpenGLFramebufferObject& source, const QSize& size);

private:
    // The program for these pair counts; false when the context cannot build it.
    bool prepare(int pairsX, int pairsY);

    std::pair<int, int> m_pairs;
    bool m_failed = false;
    std::unique_ptr<QOpenGLShaderProgram> m_program;
    std::unique_ptr<QOpenGLBuffer> m_quad;
    std::unique_ptr<QOpenGLFramebufferObject> m_target;
};
