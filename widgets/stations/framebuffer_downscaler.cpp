#include "widgets/stations/framebuffer_downscaler.h"

#include <QOpenGLBuffer>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>

#include <algorithm>
#include <cmath>

namespace {

// Source pixel pairs per target pixel and axis at most: scales up to 31.
constexpr int maximumPairs = 16;

const char* const vertexShader = "attribute highp vec2 position;\n"
                                 "void main() { gl_Position = vec4(position, 0.0, 1.0); }\n";

// Along an axis scaled down, a target pixel covers [t * s, (t + 1) * s) of the source. The
// source pixels under it come in pairs; one bilinear fetch between the two pixels of a pair,
// placed by their overlaps, weighs both, so two fetches per axis cover up to four pixels. The
// result is the pair's position in source pixels and its share of the footprint.
const char* const fragmentFunctions =
    "uniform sampler2D source;\n"
    "uniform highp vec2 sourceSize;\n"
    "uniform highp vec2 scale;\n"
    "highp vec2 pairTap(highp float t, highp float s, highp float k)\n"
    "{\n"
    "    highp float start = t * s;\n"
    "    highp float end = start + s;\n"
    "    highp float a = floor(start) + 2.0 * k;\n"
    "    highp float wa = clamp(min(end, a + 1.0) - max(start, a), 0.0, 1.0);\n"
    "    highp float wb = clamp(min(end, a + 2.0) - max(start, a + 1.0), 0.0, 1.0);\n"
    "    return vec2(a + 0.5 + wb / max(wa + wb, 1e-6), (wa + wb) / s);\n"
    "}\n"
    // An axis scaled up: one bilinear fetch at the target pixel's centre.
    "highp vec2 centreTap(highp float t, highp float s)\n"
    "{\n"
    "    return vec2((t + 0.5) * s, 1.0);\n"
    "}\n";

// Pairs of source pixels a target pixel's footprint touches at most along an axis; 0 when the
// axis is scaled up.
int pairsFor(double scale)
{
    return scale <= 1.0 ? 0 : (int(std::ceil(scale)) + 2) / 2;
}

// The fragment shader for these pair counts, unrolled: llvmpipe runs straight code far faster
// than loops around texture fetches.
QByteArray fragmentShader(int pairsX, int pairsY)
{
    QByteArray code = fragmentFunctions;
    code += "void main()\n{\n    highp vec2 t = floor(gl_FragCoord.xy);\n";
    const auto taps = [&code](char axis, int pairs) {
        if (pairs == 0)
            code += QByteArray("    highp vec2 ") + axis + "0 = centreTap(t." + axis + ", scale." +
                    axis + ");\n";
        for (int k = 0; k < pairs; ++k)
            code += QByteArray("    highp vec2 ") + axis + QByteArray::number(k) + " = pairTap(t." +
                    axis + ", scale." + axis + ", " + QByteArray::number(k) + ".0);\n";
    };
    taps('x', pairsX);
    taps('y', pairsY);
    code += "    gl_FragColor = vec4(0.0)";
    for (int j = 0; j < std::max(pairsY, 1); ++j)
        for (int i = 0; i < std::max(pairsX, 1); ++i) {
            const QByteArray x = "x" + QByteArray::number(i);
            const QByteArray y = "y" + QByteArray::number(j);
            code += "\n        + texture2D(source, vec2(" + x + ".x, " + y +
                    ".x) / sourceSize) * (" + x + ".y * " + y + ".y)";
        }
    code += ";\n}\n";
    return code;
}

} // namespace

FramebufferDownscaler::FramebufferDownscaler() = default;

FramebufferDownscaler::~FramebufferDownscaler() = default;

bool FramebufferDownscaler::prepare(int pairsX, int pairsY)
{
    // A program the context refused is not tried again for the same counts.
    if (m_pairs == std::make_pair(pairsX, pairsY) && (m_program || m_failed))
        return m_program != nullptr;
    if (!m_quad) {
        static const GLfloat corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
        auto quad = std::make_unique<QOpenGLBuffer>(QOpenGLBuffer::VertexBuffer);
        if (!quad->create())
            return false;
        quad->bind();
        quad->allocate(corners, sizeof corners);
        quad->release();
        m_quad = std::move(quad);
    }
    m_program.reset();
    m_pairs = {pairsX, pairsY};
    m_failed = true;
    auto program = std::make_unique<QOpenGLShaderProgram>();
    program->bindAttributeLocation("position", 0);
    if (!program->addShaderFromSourceCode(QOpenGLShader::Vertex, vertexShader) ||
        !program->addShaderFromSourceCode(QOpenGLShader::Fragment,
                                          fragmentShader(pairsX, pairsY)) ||
        !program->link())
        return false;
    m_program = std::move(program);
    m_failed = false;
    return true;
}

QImage FramebufferDownscaler::scaled(QOpenGLFramebufferObject& source, const QSize& size)
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    const QSize from = source.size();
    if (!context || size.isEmpty() || from.isEmpty())
        return QImage();
    const double scaleX = double(from.width()) / size.width();
    const double scaleY = double(from.height()) / size.height();
    const int pairsX = pairsFor(scaleX);
    const int pairsY = pairsFor(scaleY);
    if (pairsX > maximumPairs || pairsY > maximumPairs || !prepare(pairsX, pairsY))
        return QImage();
    if (!m_target || m_target->size() != size)
        m_target = std::make_unique<QOpenGLFramebufferObject>(size);
    if (!m_target->isValid())
        return QImage();

    QOpenGLFunctions* gl = context->functions();
    m_target->bind();
    gl->glViewport(0, 0, size.width(), size.height());
    gl->glDisable(GL_BLEND);
    gl->glDisable(GL_DEPTH_TEST);
    gl->glDisable(GL_STENCIL_TEST);
    gl->glDisable(GL_SCISSOR_TEST);
    gl->glDisable(GL_CULL_FACE);
    gl->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl->glActiveTexture(GL_TEXTURE0);
    gl->glBindTexture(GL_TEXTURE_2D, source.texture());
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    m_program->bind();
    m_program->setUniformValue("source", 0);
    m_program->setUniformValue("sourceSize", QSizeF(from));
    m_program->setUniformValue("scale", GLfloat(scaleX), GLfloat(scaleY));
    m_quad->bind();
    m_program->enableAttributeArray(0);
    m_program->setAttributeBuffer(0, GL_FLOAT, 0, 2);
    gl->glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    m_program->disableAttributeArray(0);
    m_quad->release();
    m_program->release();
    gl->glBindTexture(GL_TEXTURE_2D, 0);
    const QImage image = m_target->toImage();
    m_target->release();
    return image;
}
