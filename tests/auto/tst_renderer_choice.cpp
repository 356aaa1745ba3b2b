#include "app/renderer_choice.h"

#include <QProcess>
#include <QQuickWindow>
#include <QtTest>

class TestRendererChoice : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void softwareRasterizers_data();
    void softwareRasterizers();
    void offscreenKeepsTheDefault();
    void probeRunsAlone();
};

// GL_RENDERER as drivers report it. Hardware drivers built on LLVM name it too: only the
// rasterisers that draw on the CPU count.
void TestRendererChoice::softwareRasterizers_data()
{
    QTest::addColumn<QString>("renderer");
    QTest::addColumn<bool>("software");
    QTest::newRow("llvmpipe") << "llvmpipe (LLVM 15.0.6, 256 bits)" << true;
    QTest::newRow("softpipe") << "softpipe" << true;
    QTest::newRow("old swrast") << "Software Rasterizer" << true;
    QTest::newRow("zink over llvmpipe") << "zink (llvmpipe (LLVM 15.0.6, 256 bits))" << true;
    QTest::newRow("SwiftShader") << "Google SwiftShader" << true;
    QTest::newRow("Windows' GDI") << "GDI Generic" << true;
    QTest::newRow("radeonsi, built on LLVM")
        << "AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)" << false;
    QTest::newRow("Intel") << "Mesa Intel(R) UHD Graphics 620 (KBL GT2)" << false;
    QTest::newRow("NVIDIA") << "NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2" << false;
    QTest::newRow("virgl, the host's GPU") << "virgl (Mesa Intel(R) Xe Graphics (TGL GT2))" << false;
    QTest::newRow("no OpenGL") << "" << false;
}

void TestRendererChoice::softwareRasterizers()
{
    QFETCH(QString, renderer);
    QFETCH(bool, software);
    QCOMPARE(RendererChoice::isSoftwareRasterizer(renderer), software);
}

// Without a display server's OpenGL the toolkit already draws in software; nothing is probed
// or changed.
void TestRendererChoice::offscreenKeepsTheDefault()
{
    const auto before = QQuickWindow::graphicsApi();
    RendererChoice choice;
    choice.start();
    QVERIFY(!choice.chooseWhenDone());
    QCOMPARE(QQuickWindow::graphicsApi(), before);
}

// The program run as the probe answers with one line and ends, before anything of a normal
// start (the profile's lock, the window) happens: here, with no OpenGL, an empty one.
void TestRendererChoice::probeRunsAlone()
{
    const QTemporaryDir home;
    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.path());
    env.insert("XDG_CACHE_HOME", home.path());
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    probe.setProcessEnvironment(env);
    probe.start(GLYPHWICK_BINARY, { RendererChoice::probeArgument, "-platform", "offscreen" });
    QVERIFY(probe.waitForFinished(20000));
    QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
    QCOMPARE(probe.exitCode(), 0);
    const QByteArray out = probe.readAllStandardOutput();
    QCOMPARE(out.count('\n'), 1);
    QVERIFY(QDir(home.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

QTEST_MAIN(TestRendererChoice)
#include "tst_renderer_choice.moc"
