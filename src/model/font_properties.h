#pragma once

#include <QObject>
#include <QQmlEngine>

// The example texts and every adjustable text-style value that the pages share.
// Every write notifies, also when the value is unchanged; nothing here is persisted.
class FontProperties : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

#define GW_PROPERTY(type, name, setter)                                                                      \
    Q_PROPERTY(type name READ name WRITE setter NOTIFY name##Changed)                                        \
public:                                                                                                      \
    type name() const                                                                                        \
    {                                                                                                        \
        return m_##name;                                                                                     \
    }                                                                                                        \
    void setter(type value)                                                                                  \
    {                                                                                                        \
        m_##name = value;                                                                                    \
        Q_EMIT name##Changed();                                                                              \
    }                                                                                                        \
    Q_SIGNAL void name##Changed();                                                                           \
                                                                                                             \
private:

    GW_PROPERTY(QString, exampleText, setExampleText)
    GW_PROPERTY(QString, pairingTitleText, setPairingTitleText)
    GW_PROPERTY(QString, pairingSubText, setPairingSubText)
    GW_PROPERTY(double, fontSize, setFontSize)
    GW_PROPERTY(double, ratio, setRatio)
    GW_PROPERTY(double, letterSpacing, setLetterSpacing)
    GW_PROPERTY(double, lineSpacing, setLineSpacing)
    GW_PROPERTY(double, letterSpacing2, setLetterSpacing2)
    GW_PROPERTY(double, lineSpacing2, setLineSpacing2)
    GW_PROPERTY(int, fontWeight, setFontWeight)
    GW_PROPERTY(bool, italic, setItalic)
    GW_PROPERTY(int, fontWeight2, setFontWeight2)
    GW_PROPERTY(bool, italic2, setItalic2)
    GW_PROPERTY(bool, showComparison, setShowComparison)
#undef GW_PROPERTY

    // The longest texts the pages draw: a stored text past them (a hand-edited store, a
    // paste of a whole file) would be laid out on every card. The editor takes no more.
    Q_PROPERTY(int maxExampleTextLength READ maxExampleTextLengthValue CONSTANT)
    Q_PROPERTY(int maxPairingSubTextLength READ maxPairingSubTextLengthValue CONSTANT)

public:
    static constexpr int maxExampleTextLength = 1000; // the example and the pairing title
    static constexpr int maxPairingSubTextLength = 5000;
    int maxExampleTextLengthValue() const
    {
        return maxExampleTextLength;
    }
    int maxPairingSubTextLengthValue() const
    {
        return maxPairingSubTextLength;
    }
    // `text` cut to at most `max` UTF-16 units, never inside a surrogate pair.
    static QString cutTo(const QString &text, int max);

    // Starting size only; resetDetailValues leaves the current size alone.
    static constexpr double defaultFontSize = 20.0;
    static constexpr double defaultRatio = 1.618;
    // Shared by both letter spacings, at the start and on reset.
    static constexpr double neutralLetterSpacing = 0.0;
    // The "unset" line spacing: the font's own line height.
    static constexpr double neutralLineSpacing = 0.5;

    // Reads the three texts from Settings, which opens the preferences store if nothing has yet.
    explicit FontProperties(QObject *parent); // public so tests can start fresh
    // Built on the first call and kept until the program exits.
    static FontProperties &instance();
    // Called by the QML engine for its singleton; hands out instance() and keeps ownership in C++.
    static FontProperties *create(QQmlEngine *, QJSEngine *);

    // The detail page's reset on opening: ratio and the four spacings, each through its setter.
    Q_INVOKABLE void resetDetailValues();

private:
    // No default here: the constructor fills the three texts from Settings, and this class copies
    // no later change in either direction.
    QString m_exampleText;
    QString m_pairingTitleText;
    QString m_pairingSubText;
    double m_fontSize = defaultFontSize;
    double m_ratio = defaultRatio;
    double m_letterSpacing = neutralLetterSpacing;
    double m_lineSpacing = neutralLineSpacing;
    double m_letterSpacing2 = neutralLetterSpacing;
    double m_lineSpacing2 = neutralLineSpacing;
    // 400 is also what getVariantFontWeight returns for "regular".
    int m_fontWeight = 400;
    bool m_italic = false;
    // Weight and style of the second set, independent of the first and untouched by the reset.
    int m_fontWeight2 = 400;
    bool m_italic2 = false;
    bool m_showComparison = false;
};
