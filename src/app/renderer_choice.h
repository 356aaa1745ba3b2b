#pragma once

#include <QProcess>
#include <QString>

#include <optional>

// Where OpenGL is a software rasteriser (Mesa's llvmpipe or softpipe in a virtual machine, a
// remote session or a virtual X server), Qt Quick draws with its own software renderer instead.
// Scrolling the home list at 1280x1000 over real fonts, llvmpipe and its threads took about
// 240 ms of CPU per wheel notch and the process 198 MiB PSS; the software renderer drew the
// same frames for about 56 ms and 138 MiB.
//
// The renderer's name is asked for in a child process (this program with "--probe-gl-renderer"):
// a GL context made here would leave the driver loaded for the whole run, 55 MiB of llvmpipe's
// pages at the first screen. The probe starts early and is waited for just before the window
// is made, as Qt Quick picks its renderer before its first window. Only where Qt Quick's
// default is OpenGL (not on Windows or macOS) and the platform draws through the system's
// OpenGL (xcb, wayland), and never when the user chose a backend (QT_QUICK_BACKEND,
// QSG_RHI_BACKEND) or GLYPHWICK_SOFTWARE_GL_RENDERER=0.
class RendererChoice
{
public:
    static constexpr char probeArgument[] = "--probe-gl-renderer";

    // Whether a GL_RENDERER string names a rasteriser that draws on the CPU.
    static bool isSoftwareRasterizer(const QString &glRenderer);
    // The OpenGL renderer's name from a context made and dropped at once; empty without one.
    static QString probeOpenGLRenderer();
    // The hook at the top of main(): nothing unless argv[1] is the probe's argument; then
    // prints the renderer's name (an empty line without OpenGL) and gives the exit code.
    static std::optional<int> maybeRunProbe(int argc, char **argv);

    // Starts the probe where it is wanted; needs the application object.
    void start();
    // Waits for the probe (at most `timeoutMs`) and chooses the software renderer when it
    // names a software rasteriser; true if it did. A probe that fails or takes too long keeps
    // the default.
    bool chooseWhenDone(int timeoutMs = 3000);

private:
    QProcess m_probe;
    bool m_started = false;
};
