#pragma once

#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QQuickItem>
#include <QString>
#include <QTextLayout>

#include <memory>

// Plain text drawn with QPainter into an image of its own, laid out as a Text with
// `wrapMode: Text.Wrap`, natural line height and the text's own direction would lay it out.
//
// For previews that pass through by the hundred (the home list's cards): Qt Quick 6.4 keeps
// the glyph cache of every face a Text ever drew for as long as the window lives (a glyph
// without ink, such as a space, is never let go of, so the cache never counts as unused),
// and with it the face's engine, its FreeType face and its mapped file. An image holds none
// of them: once the item goes, Qt's font cache lets the face go at the next font change.
class PaintedText : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(int lineCount READ lineCount NOTIFY layoutChanged)
    // The font is a stand-in that many items show at once (families on their way): the layout
    // is shared with every item showing the same text in it at the same width. It keeps the
    // faces it draws with, so it outlives Qt's font cache, which every font registration
    // empties. Not for a family's own face, which it would keep for the whole run.
    Q_PROPERTY(bool shareLayout READ shareLayout WRITE setShareLayout NOTIFY shareLayoutChanged)

public:
    explicit PaintedText(QQuickItem *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    QFont font() const { return m_font; }
    void setFont(const QFont &font);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    int lineCount() const { return m_shared ? m_shared->lineCount : m_layout.lineCount(); }
    bool shareLayout() const { return m_shareLayout; }
    void setShareLayout(bool on);

    // The image as it would be drawn now, at `devicePixelRatio`: what a test compares.
    Q_INVOKABLE QImage render(qreal devicePixelRatio = 1.0) const;

Q_SIGNALS:
    void textChanged();
    void fontChanged();
    void colorChanged();
    void layoutChanged();
    void shareLayoutChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void updatePolish() override;
    QSGNode *updatePaintNode(QSGNode *node, UpdatePaintNodeData *) override;

private:
    struct SharedLayout
    {
        QList<QGlyphRun> runs;
        QSizeF size;
        int lineCount = 0;
    };

    void relayout();
    QSizeF layOut(qreal lineWidth);

    QString m_text;
    QFont m_font;
    QColor m_color = Qt::black;
    QTextLayout m_layout;
    bool m_shareLayout = false;
    std::shared_ptr<const SharedLayout> m_shared; // drawn instead of m_layout when set
    qreal m_laidOutWidth = -1;
    // Painted on the window's thread and let go once the scene graph has it: the texture is a
    // copy of its own.
    QImage m_image;
    bool m_imageChanged = false;
    QSize m_pixels; // of the image last painted; empty: nothing to draw
    QSizeF m_size;
};
