/*
 * Takes over Qt's process-wide message handler for the object's lifetime. That handler is a plain
 * function with no object argument, so a file-level pointer, set before installing and cleared
 * after restoring, leads it to the capture.
 */
#include "debug_capture.h"

namespace {
DebugCapture *g_active = nullptr;
}

DebugCapture::DebugCapture()
    : DebugCapture(QtDebugMsg)
{ }

DebugCapture::DebugCapture(QtMsgType type)
    : m_type(type)
{
    Q_ASSERT(!g_active);
    g_active = this;
    m_previous = qInstallMessageHandler(&DebugCapture::handle);
}

DebugCapture::~DebugCapture()
{
    qInstallMessageHandler(m_previous);
    g_active = nullptr;
}

void DebugCapture::handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (g_active && type == g_active->m_type)
        g_active->m_lines.append(message);
    else if (g_active && g_active->m_previous)
        g_active->m_previous(type, context, message);
    else
        qt_message_output(type, context, message);
}
