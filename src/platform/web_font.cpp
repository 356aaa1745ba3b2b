#include "web_font.h"

WebFont::WebFont(QObject *parent) : QObject(parent) { }

void WebFont::setFamily(const QString &f)
{
    m_family = f;
    update();
}
void WebFont::setWeight(int w)
{
    m_weight = w;
    update();
}
void WebFont::setItalic(bool i)
{
    m_italic = i;
    update();
}
void WebFont::setPixelSize(qreal s)
{
    m_pixelSize = s;
    update();
}
void WebFont::setLetterSpacing(qreal s)
{
    m_letterSpacing = s;
    update();
}

void WebFont::update()
{
    QFont f;
    f.setFamilies({ m_family });
    f.setWeight(QFont::Weight(m_weight));
    f.setItalic(m_italic);
    if (m_pixelSize > 0)
        f.setPixelSize(qMax(1, qRound(m_pixelSize)));
    f.setLetterSpacing(QFont::AbsoluteSpacing, m_letterSpacing);
    m_font = f;
    Q_EMIT changed();
    Q_EMIT fontChanged();
}
