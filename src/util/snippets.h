#pragma once

#include "font_info.h"

#include <QObject>
#include <QQmlEngine>

// The text-style expressions that the copy buttons put on the clipboard.
// (Stub until the snippet rules land: copies nothing.)
class Snippets : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static Snippets &instance();
    static Snippets *create(QQmlEngine *, QJSEngine *);

    Q_INVOKABLE void copyToClipboard(const FontInfo &fontInfo, const QString &variant = QString(),
                                     double letterSpacing = 0.0, double lineSpacing = 0.5);
    Q_INVOKABLE void copyPairingToClipboard(const QString &familyMethod, const QString &pairingMethod, bool swapped);

Q_SIGNALS:
    // The snippet is on the clipboard; the window shows the notice.
    void copied(const QString &text);

private:
    Snippets() = default;
};
