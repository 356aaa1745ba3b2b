#pragma once

#include <QStringList>
#include <QtGlobal>

// Collects the debug lines written while it lives, for tests of "each failure is one debug
// line"; other messages go on to the handler before it. One at a time.
//
//     std::optional<DebugCapture> m_debug;   // a member of the test class, made in
//     m_debug.emplace();                      // initTestCase: QtTest installs its own
//     ... m_debug->clear(); run the request   // handler when the run starts
//     QCOMPARE(m_debug->lines().size(), 1);
class DebugCapture
{
public:
    DebugCapture();
    // Lines of another kind, e.g. the warnings that say a folder cannot be written.
    explicit DebugCapture(QtMsgType type);
    ~DebugCapture();
    DebugCapture(const DebugCapture &) = delete;
    DebugCapture &operator=(const DebugCapture &) = delete;

    const QStringList &lines() const { return m_lines; }
    void clear() { m_lines.clear(); }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message);

    QtMsgType m_type = QtDebugMsg;
    QStringList m_lines;
    QtMessageHandler m_previous = nullptr;
};
