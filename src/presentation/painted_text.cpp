#include "presentation/painted_text.h"

#include <QHash>
#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QTextOption>

#include <cmath>
#include <limits>
#include <utility>

PaintedText::PaintedText(QQuickItem *parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    m_layout.setCacheEnabled(true);
}

void PaintedText::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    relayout();
    Q_EMIT textChanged();
}

void PaintedText::setFont(const QFont &font)
{
    if (font == m_font)
        return;
    m_font = font;
    relayout();
    Q_EMIT fontChanged();
}

void PaintedText::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    polish();
    Q_EMIT colorChanged();
}

void PaintedText::setShareLayout(bool on)
{
    if (on == m_shareLayout)
        return;
    // The layout drawn stays right for the text and font it has: the next change lays out
    // the new way. A card whose family has arrived gets its face with the next change.
    m_shareLayout = on;
    Q_EMIT shareLayoutChanged();
}

void PaintedText::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.width() != m_laidOutWidth && widthValid())
        relayout();
    else if (newGeometry.size() != oldGeometry.size())
        polish();
}

void PaintedText::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemDevicePixelRatioHasChanged || (change == ItemSceneChange && value.window))
        polish();
}

void PaintedText::relayout()
{
    // Without a width of its own it takes the text's natural width, as a Text does.
    const qreal lineWidth = widthValid() ? width() : qreal(std::numeric_limits<int>::max() / 2);
    m_laidOutWidth = widthValid() ? width() : -1;
    QSizeF size;
    if (m_shareLayout) {
        static QHash<QString, std::shared_ptr<const SharedLayout>> shared;
        const QString key
            = QStringList { m_text, m_font.key(), m_font.styleName(), QString::number(m_laidOutWidth) }.join(
                QChar(0x1F));
        auto it = shared.constFind(key);
        if (it == shared.cend()) {
            if (shared.size() >= 16) // a few stand-ins at a few widths; a long session's edits
                shared.clear();
            const QSizeF laidOut = layOut(lineWidth);
            it = shared.insert(key,
                std::make_shared<const SharedLayout>(
                    SharedLayout { m_layout.glyphRuns(), laidOut, m_layout.lineCount() }));
        }
        m_shared = *it;
        m_layout.clearLayout();
        size = m_shared->size;
    } else {
        m_shared.reset();
        size = layOut(lineWidth);
    }
    setImplicitSize(size.width(), size.height());
    Q_EMIT layoutChanged();
    polish();
}

QSizeF PaintedText::layOut(qreal lineWidth)
{
    // As a plain Text: a newline starts a line, the text's own direction sets its side.
    QString text = m_text;
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);
    const bool rightToLeft = text.isRightToLeft();
    option.setTextDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    option.setAlignment(rightToLeft ? Qt::AlignRight : Qt::AlignLeft);
    m_layout.clearLayout();
    m_layout.setText(text);
    m_layout.setFont(m_font);
    m_layout.setTextOption(option);

    qreal y = 0;
    qreal natural = 0;
    m_layout.beginLayout();
    for (QTextLine line = m_layout.createLine(); line.isValid(); line = m_layout.createLine()) {
        line.setLineWidth(lineWidth);
        line.setPosition(QPointF(0, y));
        y += line.height();
        natural = std::max(natural, line.naturalTextWidth());
    }
    m_layout.endLayout();
    if (!widthValid()) {
        // Drawn from the left edge of its natural width, whichever its direction.
        for (int i = 0; i < m_layout.lineCount(); ++i)
            m_layout.lineAt(i).setLineWidth(natural);
    }
    return QSizeF(std::ceil(natural), y);
}

QImage PaintedText::render(qreal devicePixelRatio) const
{
    const QSize pixels(
        int(std::ceil(width() * devicePixelRatio)), int(std::ceil(height() * devicePixelRatio)));
    if (m_text.isEmpty() || pixels.isEmpty())
        return {};
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(m_color);
    if (m_shared) {
        for (const QGlyphRun &run : m_shared->runs)
            painter.drawGlyphRun(QPointF(0, 0), run);
    } else {
        m_layout.draw(&painter, QPointF(0, 0));
    }
    return image;
}

void PaintedText::updatePolish()
{
    // Painted here, on the window's thread: a render thread would keep its own font engines.
    m_image = render(window() ? window()->effectiveDevicePixelRatio() : 1.0);
    m_pixels = m_image.size();
    m_size = m_image.deviceIndependentSize();
    m_imageChanged = true;
    update();
}

QSGNode *PaintedText::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    auto *node = static_cast<QSGImageNode *>(old);
    if (m_pixels.isEmpty()) {
        delete node;
        return nullptr;
    }
    if (!node && !m_imageChanged) {
        // The scene graph let its node go (its resources were released): paint it again, on
        // the window's thread.
        QMetaObject::invokeMethod(this, &QQuickItem::polish, Qt::QueuedConnection);
        return nullptr;
    }
    if (!node) {
        node = window()->createImageNode();
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Linear);
    }
    if (m_imageChanged) {
        node->setTexture(window()->createTextureFromImage(std::exchange(m_image, QImage())));
        node->setSourceRect(QRectF(QPointF(0, 0), m_pixels));
        m_imageChanged = false;
    }
    node->setRect(QRectF(QPointF(0, 0), m_size));
    return node;
}
