/*
 * Passes plain text to and from the application's clipboard, in Clipboard mode only, so the
 * separate mouse selection on X11 is neither read nor replaced.
 */
#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

Clipboard &Clipboard::instance()
{
    static Clipboard c;
    return c;
}

Clipboard *Clipboard::create(QQmlEngine *, QJSEngine *)
{
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

void Clipboard::setText(const QString &text)
{
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

QString Clipboard::text()
{
    return QGuiApplication::clipboard()->text(QClipboard::Clipboard);
}
