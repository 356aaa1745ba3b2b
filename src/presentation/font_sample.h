#pragma once

#include <QFont>
#include <QObject>
#include <QQmlEngine>
#include <QStringList>

#include <functional>

// What a preview of a family shows: the user's text when the family can draw it, else a
// short text in the family's own script with the script's name, or, when the loaded font
// draws neither, the user's text in the fallback face marked as having no glyphs for it
// (never boxes for missing glyphs). Decided from the font's character map once its file is
// drawn, from the catalogue's scripts before that; a script's sample is shown only in the
// family's own face (before that, the script's name and no text; the user's text when the
// face cannot be had).
class FontSample : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString exampleText READ exampleText WRITE setExampleText NOTIFY inputChanged)
    Q_PROPERTY(QStringList coverage READ coverage WRITE setCoverage NOTIFY inputChanged)
    // A page filtered by script shows that script's sample for every family it can draw it in.
    Q_PROPERTY(QString scriptFilter READ scriptFilter WRITE setScriptFilter NOTIFY inputChanged)
    // Off: the user's text only (titles, pairings), still checked against the font.
    Q_PROPERTY(bool scriptSamples READ scriptSamples WRITE setScriptSamples NOTIFY inputChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
    Q_PROPERTY(bool fontReady READ fontReady WRITE setFontReady NOTIFY inputChanged)
    // The family's face cannot be had (offline, failed): the preview falls back to the user's text.
    Q_PROPERTY(bool fontMissing READ fontMissing WRITE setFontMissing NOTIFY inputChanged)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(QString scriptName READ scriptName NOTIFY changed) // empty for the user's text
    Q_PROPERTY(bool noGlyphs READ noGlyphs NOTIFY changed)
    Q_PROPERTY(QFont drawFont READ drawFont NOTIFY changed)

public:
    explicit FontSample(QObject *parent = nullptr);

    struct Choice
    {
        QString text;
        QString scriptName;
        bool noGlyphs = false;
    };
    // Whether the loaded font has a glyph for a character; empty before the font is loaded.
    using Covers = std::function<bool(char32_t)>;
    static Choice choose(const QString &exampleText, const QStringList &coverage, const QString &scriptFilter,
        bool scriptSamples, const Covers &covers);

    QString exampleText() const { return m_exampleText; }
    void setExampleText(const QString &t);
    QStringList coverage() const { return m_coverage; }
    void setCoverage(const QStringList &c);
    QString scriptFilter() const { return m_scriptFilter; }
    void setScriptFilter(const QString &s);
    bool scriptSamples() const { return m_scriptSamples; }
    void setScriptSamples(bool on);
    QFont font() const { return m_font; }
    void setFont(const QFont &f);
    bool fontReady() const { return m_fontReady; }
    void setFontReady(bool ready);
    bool fontMissing() const { return m_fontMissing; }
    void setFontMissing(bool missing);

    QString text() const { return m_choice.text; }
    QString scriptName() const { return m_choice.scriptName; }
    bool noGlyphs() const { return m_choice.noGlyphs; }
    QFont drawFont() const;

Q_SIGNALS:
    void inputChanged();
    void changed();
    void fontChanged();

private:
    void update();

    QString m_exampleText;
    QStringList m_coverage;
    QString m_scriptFilter;
    bool m_scriptSamples = true;
    QFont m_font;
    bool m_fontReady = false;
    bool m_fontMissing = false;
    Choice m_choice;
};
