/*
 * Finds out, in a child run of the same program, whether OpenGL is drawn by the CPU, and if so
 * switches Qt Quick to its software renderer. start() launches the child, maybeRunProbe() prints
 * the OpenGL renderer's name there, and chooseWhenDone() reads it back. Qt takes the graphics API
 * only before the first Quick window is made, so chooseWhenDone() must come before the window is
 * loaded.
 */
#include "app/renderer_choice.h"

#include "app/log.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSGRendererInterface>

#include <cstdio>

bool RendererChoice::isSoftwareRasterizer(const QString &glRenderer)
{
    // Mesa's llvmpipe, softpipe and the old swrast ("Software Rasterizer"); Google's
    // SwiftShader; Windows' own GDI renderer, for a build that draws with OpenGL there.
    static const QRegularExpression software(
        QStringLiteral("\\b(llvmpipe|softpipe|swrast|software rasterizer|swiftshader|gdi generic)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    // An empty name, which a failed probe prints, does not match and so leaves the default
    // renderer.
    return software.match(glRenderer).hasMatch();
}

QString RendererChoice::probeOpenGLRenderer()
{
    QOpenGLContext context;
    if (!context.create())
        return {};
    QOffscreenSurface surface;
    // The surface takes the context's format, as makeCurrent() needs the two to be compatible.
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface))
        return {};
    const auto *name = reinterpret_cast<const char *>(context.functions()->glGetString(GL_RENDERER));
    const QString renderer = name ? QString::fromLatin1(name) : QString();
    context.doneCurrent();
    return renderer;
}

std::optional<int> RendererChoice::maybeRunProbe(int argc, char **argv)
{
    // The argument counts only in first place, where start() puts it.
    if (argc < 2 || qstrcmp(argv[1], probeArgument) != 0)
        return std::nullopt;
    QGuiApplication app(argc, argv);
    std::printf("%s\n", qPrintable(probeOpenGLRenderer().simplified()));
    return 0;
}

void RendererChoice::start()
{
#if !defined(Q_OS_WIN) && !defined(Q_OS_MACOS) // Direct3D and Metal there, not OpenGL
    // Returning early leaves m_started false, so chooseWhenDone() returns at once without waiting.
    if (!qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") || !qEnvironmentVariableIsEmpty("QSG_RHI_BACKEND")
        || qEnvironmentVariable("GLYPHWICK_SOFTWARE_GL_RENDERER") == QLatin1String("0"))
        return;
    // offscreen and minimal draw with the software renderer already when they have no OpenGL.
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("xcb") && !platform.startsWith(QLatin1String("wayland")))
        return;
    m_probe.setProcessChannelMode(QProcess::SeparateChannels);
    m_probe.setStandardErrorFile(QProcess::nullDevice());
    // The platform is passed on so that the child asks the same one this process runs on.
    m_probe.start(QCoreApplication::applicationFilePath(),
        { QString::fromLatin1(probeArgument), QStringLiteral("-platform"), platform });
    m_started = true;
#endif
}

bool RendererChoice::chooseWhenDone(int timeoutMs)
{
    if (!m_started)
        return false;
    // Cleared before the wait, so a second call returns false instead of reading the probe again.
    m_started = false;
    if (!m_probe.waitForFinished(timeoutMs) || m_probe.exitStatus() != QProcess::NormalExit
        || m_probe.exitCode() != 0) {
        // A timeout, a crash and a non-zero exit code all keep the default; the short wait lets
        // the killed child end.
        m_probe.kill();
        m_probe.waitForFinished(1000);
        return false;
    }
    const QString renderer = QString::fromLocal8Bit(m_probe.readAllStandardOutput()).trimmed();
    if (!isSoftwareRasterizer(renderer))
        return false;
    qCInfo(lcApp).noquote() << "OpenGL draws on the CPU here (" + renderer + "): using the software renderer";
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    return true;
}
