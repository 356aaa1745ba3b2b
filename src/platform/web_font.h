#pragma once

#include <QFont>
#include <QObject>
#include <QQmlEngine>
#include <QQmlParserStatus>

// One text style in a catalogue family, for QML: the font is usable at once (fallback
// until the file has arrived) and changes by itself when the real face is registered.
// While it exists it keeps its face registered and its download wanted.
class WebFont : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString family READ family WRITE setFamily NOTIFY familyChanged)
    Q_PROPERTY(int weight READ weight WRITE setWeight NOTIFY weightChanged)
    Q_PROPERTY(bool italic READ italic WRITE setItalic NOTIFY italicChanged)
    Q_PROPERTY(qreal pixelSize READ pixelSize WRITE setPixelSize NOTIFY pixelSizeChanged)
    Q_PROPERTY(qreal letterSpacing READ letterSpacing WRITE setLetterSpacing NOTIFY letterSpacingChanged)
    Q_PROPERTY(QFont font READ font NOTIFY fontChanged)
    Q_PROPERTY(bool ready READ ready NOTIFY fontChanged)
    // "loading", "drawn" or "unavailable"; while unavailable, why: "offline", "download-failed",
    // "invalid-file" or "unknown" (not in the manifest).
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    // Not on screen yet: its file waits behind those of fonts on screen.
    Q_PROPERTY(bool deferred READ deferred WRITE setDeferred NOTIFY deferredChanged)
    Q_PROPERTY(QString reason READ reason NOTIFY statusChanged)

public:
    explicit WebFont(QObject *parent = nullptr);
    ~WebFont() override;

    QString family() const { return m_family; }
    void setFamily(const QString &f);
    int weight() const { return m_weight; }
    void setWeight(int w);
    bool italic() const { return m_italic; }
    void setItalic(bool i);
    qreal pixelSize() const { return m_pixelSize; }
    void setPixelSize(qreal s);
    qreal letterSpacing() const { return m_letterSpacing; }
    void setLetterSpacing(qreal s);
    QFont font() const { return m_font; }
    bool ready() const { return m_ready; }
    QString status() const { return m_status; }
    bool deferred() const { return m_deferred; }
    void setDeferred(bool deferred);
    QString reason() const { return m_reason; }
    // Fetches the family's failed files again now.
    Q_INVOKABLE void retry();

    void classBegin() override { m_completing = true; }
    void componentComplete() override;

    // A font of `pixelSize` logical pixels; a fractional size goes through the point size,
    // as QFont keeps pixel sizes whole.
    static void applyPixelSize(QFont &font, qreal pixelSize);

Q_SIGNALS:
    void familyChanged();
    void weightChanged();
    void italicChanged();
    void pixelSizeChanged();
    void letterSpacingChanged();
    void deferredChanged();
    void fontChanged();
    void statusChanged();

private:
    void reattach();
    void refresh();
    void refreshStatus();

    QString m_family;
    int m_weight = 400;
    bool m_italic = false;
    qreal m_pixelSize = -1; // -1: leave the size to the item
    qreal m_letterSpacing = 0;
    QFont m_font;
    bool m_ready = false;
    bool m_deferred = false;
    QString m_status = QStringLiteral("loading");
    QString m_reason;
    bool m_completing = false; // properties arrive one by one while QML builds the object
    bool m_leftScene = false; // its item was taken out of its window
};
