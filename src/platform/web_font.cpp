/*
 * Keeps a QFont and a status text in step with what WebFontLoader can give for one family, weight
 * and style. A change to one of these goes through reattach(), which tells the loader what is
 * wanted; a change of size or spacing goes straight to refresh(). The loader's signals lead to
 * refresh() and refreshStatus(), which store the new result and notify only when it differs.
 */
#include "platform/web_font.h"

#include "platform/web_font_loader.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QtMath>

// Qt's own conversion between points and pixels for fonts (qfont.cpp); exported by QtGui.
Q_GUI_EXPORT int qt_defaultDpiY();

WebFont::WebFont(QObject *parent)
    : QObject(parent)
{
    connect(&WebFontLoader::instance(), &WebFontLoader::fontsChanged, this, &WebFont::refresh);
    connect(&WebFontLoader::instance(), &WebFontLoader::statusChanged, this, &WebFont::refreshStatus);
    refresh();
}

WebFont::~WebFont()
{
    // The loader was handed this pointer in attach(), so it has to drop it before the object is
    // gone.
    WebFontLoader::instance().detach(this);
}

void WebFont::setFamily(const QString &f)
{
    if (m_family == f)
        return;
    m_family = f;
    Q_EMIT familyChanged();
    reattach();
}

void WebFont::setWeight(int w)
{
    if (m_weight == w)
        return;
    m_weight = w;
    Q_EMIT weightChanged();
    reattach();
}

void WebFont::setItalic(bool i)
{
    if (m_italic == i)
        return;
    m_italic = i;
    Q_EMIT italicChanged();
    reattach();
}

void WebFont::setPixelSize(qreal s)
{
    if (m_pixelSize == s)
        return;
    m_pixelSize = s;
    Q_EMIT pixelSizeChanged();
    refresh();
}

void WebFont::setLetterSpacing(qreal s)
{
    if (m_letterSpacing == s)
        return;
    m_letterSpacing = s;
    Q_EMIT letterSpacingChanged();
    refresh();
}

void WebFont::componentComplete()
{
    m_completing = false;
    // A view takes a delegate it lets go of out of its window at once but deletes it only
    // later, its bindings already torn down: until then it must hear of no font or status.
    // An item that never had a window (measured, not yet placed) hears as before.
    if (auto *item = qobject_cast<QQuickItem *>(parent())) {
        // The flag is cleared before refresh(), which would otherwise return at once; that refresh
        // catches up on changes missed while the item was out of a window.
        connect(item, &QQuickItem::windowChanged, this, [this](QQuickWindow *window) {
            m_leftScene = !window;
            if (window)
                refresh();
        });
    }
    reattach();
}

void WebFont::reattach()
{
    // While m_completing is set the setters only store and announce their values;
    // componentComplete() then attaches once with the final set.
    if (m_completing)
        return;
    if (m_family.isEmpty())
        WebFontLoader::instance().detach(this);
    else
        WebFontLoader::instance().attach(this, m_family, m_weight, m_italic, m_deferred);
    refresh();
}

void WebFont::setDeferred(bool deferred)
{
    if (m_deferred == deferred)
        return;
    m_deferred = deferred;
    Q_EMIT deferredChanged();
    // Before completion the value is only stored, and reattach() passes it along with attach().
    if (!m_completing)
        WebFontLoader::instance().setDeferred(this, deferred);
}

void WebFont::retry()
{
    if (!m_family.isEmpty())
        WebFontLoader::instance().retry(m_family);
    refreshStatus();
}

void WebFont::refreshStatus()
{
    if (m_completing || m_leftScene)
        return;
    using L = WebFontLoader;
    // Without a family there is nothing to load, so the loader is not asked and the status is
    // "drawn" with no reason.
    const L::Status s = m_family.isEmpty() ? L::Status { L::Face::Drawn, L::Why::None }
                                           : L::instance().status(m_family, m_weight, m_italic);
    QString status;
    QString reason;
    switch (s.face) {
    case L::Face::Loading:
        status = QStringLiteral("loading");
        break;
    case L::Face::Drawn:
        status = QStringLiteral("drawn");
        break;
    case L::Face::Unavailable:
        status = QStringLiteral("unavailable");
        break;
    }
    switch (s.why) {
    case L::Why::None:
        break;
    case L::Why::Offline:
        reason = QStringLiteral("offline");
        break;
    case L::Why::DownloadFailed:
        reason = QStringLiteral("download-failed");
        break;
    case L::Why::InvalidFile:
        reason = QStringLiteral("invalid-file");
        break;
    case L::Why::Unknown:
        reason = QStringLiteral("unknown");
        break;
    }
    if (status == m_status && reason == m_reason)
        return;
    m_status = status;
    m_reason = reason;
    Q_EMIT statusChanged();
}

void WebFont::applyPixelSize(QFont &font, qreal pixelSize)
{
    if (pixelSize <= 0)
        return;
    // setPixelSize() takes an int, so a fractional size is set in points instead: 13.5 px at 96
    // dpi becomes 13.5 * 72 / 96 = 10.125 pt.
    const qreal whole = qRound(pixelSize);
    if (qFuzzyCompare(pixelSize, whole))
        font.setPixelSize(qMax(1, int(whole)));
    else
        font.setPointSizeF(pixelSize * 72.0 / qt_defaultDpiY());
}

void WebFont::refresh()
{
    if (m_completing || m_leftScene)
        return;
    const WebFontLoader::Resolved r = WebFontLoader::instance().resolve(m_family, m_weight, m_italic);
    QFont f;
    if (!r.family.isEmpty())
        f.setFamilies({ r.family });
    // Weight and style name are the loader's answer rather than m_weight; italic is set as asked.
    f.setWeight(QFont::Weight(r.weight));
    f.setItalic(m_italic);
    if (!r.styleName.isEmpty())
        f.setStyleName(r.styleName);
    applyPixelSize(f, m_pixelSize);
    if (m_letterSpacing != 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, m_letterSpacing);
    // Only a real change re-lays out the text: most items are untouched by a batch.
    refreshStatus();
    // Readiness counts as a change even when the font compares equal. The status is updated before
    // this return because it can change while the font stays the same.
    if (f == m_font && r.ready == m_ready)
        return;
    m_font = f;
    m_ready = r.ready;
    Q_EMIT fontChanged();
}
