#include "presentation/font_sample.h"

#include "model/script_samples.h"

#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>

#include <algorithm>
#include <optional>

namespace {
// Most of the text's letters (of its visible characters when it has no letters) have glyphs.
bool mostlyDrawn(const QString &text, const FontSample::Covers &covers)
{
    const QList<uint> ucs4 = text.toUcs4();
    const bool hasLetters
        = std::any_of(ucs4.cbegin(), ucs4.cend(), [](uint c) { return QChar::isLetter(c); });
    int counted = 0;
    int drawn = 0;
    for (const uint c : ucs4) {
        if (hasLetters ? !QChar::isLetter(c)
                       : (QChar::isSpace(c) || QChar::category(c) == QChar::Other_Format))
            continue;
        ++counted;
        if (covers(c))
            ++drawn;
    }
    return 2 * drawn >= counted;
}

// The face has a glyph for `c` and drawing it leaves ink. A character map can promise what
// the renderer cannot keep: a colour font whose layers it does not draw shows nothing.
bool drawsInk(const QRawFont &face, char32_t c)
{
    if (!face.supportsCharacter(c))
        return false;
    const QList<quint32> glyphs = face.glyphIndexesForString(QString::fromUcs4(&c, 1));
    if (glyphs.isEmpty() || glyphs.first() == 0)
        return false;
    if (!face.pathForGlyph(glyphs.first()).isEmpty())
        return true;
    // No outline: a bitmap, colour layers or nothing; what the painter puts down decides.
    QRawFont sized = face;
    sized.setPixelSize(32);
    QGlyphRun run;
    run.setRawFont(sized);
    run.setGlyphIndexes({ glyphs.first() });
    run.setPositions({ QPointF(8, 36) });
    QImage image(56, 48, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setPen(Qt::black);
        painter.drawGlyphRun(QPointF(), run);
    }
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        if (std::any_of(line, line + image.width(), [](QRgb p) { return qAlpha(p) != 0; }))
            return true;
    }
    return false;
}

FontSample::Choice sampleOf(const ScriptSample &s)
{
    return { s.text, s.name, false };
}
} // namespace

FontSample::FontSample(QObject *parent)
    : QObject(parent)
{
    connect(this, &FontSample::inputChanged, this, &FontSample::update);
}

FontSample::Choice FontSample::choose(const QString &exampleText, const QStringList &coverage,
    const QString &scriptFilter, bool scriptSamples, const Covers &covers)
{
    if (scriptSamples && !scriptFilter.isEmpty()) {
        const ScriptSample *s = scriptSample(scriptFilter.toLower());
        if (s && (!covers || mostlyDrawn(s->text, covers)))
            return sampleOf(*s);
    }
    if (covers) {
        if (mostlyDrawn(exampleText, covers))
            return { exampleText };
        if (scriptSamples) {
            for (const QString &script : coverage) {
                const ScriptSample *s = scriptSample(script);
                if (s && mostlyDrawn(s->text, covers))
                    return sampleOf(*s);
            }
        }
        return { exampleText, {}, true };
    }
    // Before the file is there, the catalogue's word: the user's text when the family covers
    // its script (or says nothing of its scripts), else the first script it has a sample for.
    if (!scriptSamples || coverage.isEmpty())
        return { exampleText };
    const QStringList textCoverage = coverageOfText(exampleText);
    const bool covered = textCoverage.isEmpty()
        || std::any_of(textCoverage.cbegin(), textCoverage.cend(),
            [&coverage](const QString &script) { return coverage.contains(script); });
    if (!covered) {
        for (const QString &script : coverage) {
            if (const ScriptSample *s = scriptSample(script))
                return sampleOf(*s);
        }
    }
    return { exampleText };
}

void FontSample::setExampleText(const QString &t)
{
    if (m_exampleText == t)
        return;
    m_exampleText = t;
    Q_EMIT inputChanged();
}

void FontSample::setCoverage(const QStringList &c)
{
    if (m_coverage == c)
        return;
    m_coverage = c;
    Q_EMIT inputChanged();
}

void FontSample::setScriptFilter(const QString &s)
{
    if (m_scriptFilter == s)
        return;
    m_scriptFilter = s;
    Q_EMIT inputChanged();
}

void FontSample::setScriptSamples(bool on)
{
    if (m_scriptSamples == on)
        return;
    m_scriptSamples = on;
    Q_EMIT inputChanged();
}

void FontSample::setFont(const QFont &f)
{
    if (m_font == f)
        return;
    // Another size or spacing of the same face covers the same characters: the choice stands,
    // and a slider step does not read every card's character map again.
    const bool sameFace = m_font.family() == f.family() && m_font.weight() == f.weight()
        && m_font.style() == f.style() && m_font.styleName() == f.styleName();
    m_font = f;
    Q_EMIT fontChanged();
    if (sameFace)
        Q_EMIT changed();
    else
        update();
}

void FontSample::setFontReady(bool ready)
{
    if (m_fontReady == ready)
        return;
    m_fontReady = ready;
    Q_EMIT inputChanged();
}

void FontSample::setFontMissing(bool missing)
{
    if (m_fontMissing == missing)
        return;
    m_fontMissing = missing;
    Q_EMIT inputChanged();
}

QFont FontSample::drawFont() const
{
    if (!m_choice.noGlyphs)
        return m_font;
    // The fallback face at the same size: the text stays readable instead of boxes.
    QFont fallback;
    if (m_font.pixelSize() > 0)
        fallback.setPixelSize(m_font.pixelSize());
    else
        fallback.setPointSizeF(m_font.pointSizeF());
    return fallback;
}

void FontSample::update()
{
    if (!m_fontReady) {
        m_choice = choose(m_exampleText, m_coverage, m_scriptFilter, m_scriptSamples, {});
        // A script's sample waits for the family's own face: the fallback has none of the
        // family's letters, and for a script no installed font has, Qt tries every one of
        // them again at each layout after a registration (a fifth of a second a frame here).
        if (!m_choice.scriptName.isEmpty())
            m_choice = m_fontMissing ? Choice { m_exampleText } : Choice { {}, m_choice.scriptName };
    } else {
        // Whether a face draws a character, kept per face: a recycled card sets its inputs one
        // by one, so it asks about its old face with the new family's facts, and about the
        // fallback while its old face's flag still stands. The face is opened only for a
        // character not asked before: opening it makes a font engine, which every registration
        // of a font throws away. A face's name is its file's for the whole run, so an answer
        // never goes stale.
        static QHash<QString, QHash<char32_t, bool>> inkOf;
        const QString faceKey = QStringList { m_font.family(), QString::number(m_font.weight()),
            QString::number(int(m_font.style())), m_font.styleName() }
                                    .join(QChar(0x1F));
        if (inkOf.size() > 4096 && !inkOf.contains(faceKey)) // a long session
            inkOf.clear();
        QHash<char32_t, bool> &ink = inkOf[faceKey];
        std::optional<QRawFont> face;
        m_choice = choose(m_exampleText, m_coverage, m_scriptFilter, m_scriptSamples, [&](char32_t c) {
            if (const auto it = ink.constFind(c); it != ink.cend())
                return *it;
            if (!face) // the family's own face alone: QFontMetrics would count the fallbacks' glyphs too
                face = QRawFont::fromFont(m_font);
            const bool drawn = drawsInk(*face, c);
            ink.insert(c, drawn);
            return drawn;
        });
    }
    // Told even when the choice stands: the font it is drawn in may have changed.
    Q_EMIT changed();
}
