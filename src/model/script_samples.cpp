/*
 * Supplies a sample text for a script and, in the other direction, finds the coverage names that
 * fit a given text. scriptSamples() owns the one list of samples, some written out and some
 * generated by letterRun() when the list is first built. scriptSample() indexes that list by
 * coverage name and hands out pointers into it. coverageOfText() works apart from the list: it
 * counts letters by Unicode script and translates the winning script through its own table. Both
 * directions use the same coverage names, so a renamed one has to change in both tables.
 */
#include "model/script_samples.h"

#include <QChar>
#include <QHash>

namespace {
// A run of the first assigned letters from `first`: for scripts whose texts we cannot vouch
// for, the letters themselves show the family's shapes honestly.
QString letterRun(char32_t first, int count)
{
    // Collects up to `count` letters by walking code points upwards from `first`, passing over
    // gaps, digits and combining marks, which would not stand well alone.
    QString run;
    // The walk ends after 128 code points even if fewer letters were found, so the result can be
    // shorter than `count` and a wrong start cannot run on through Unicode.
    for (char32_t c = first; count > 0 && c < first + 0x80; ++c) {
        if (QChar::category(c) == QChar::Other_NotAssigned || !QChar::isLetter(c))
            continue;
        // Converting from UCS-4 matters for scripts above U+FFFF: each letter from 0x1E900 becomes
        // a surrogate pair, so 8 letters take 16 units in the string.
        run += QString::fromUcs4(&c, 1);
        --count;
    }
    return run;
}
} // namespace

// Greetings and short phrases everybody writing the script knows; the Japanese line opens
// the Iroha poem and the Chinese one the Thousand Character Classic (both centuries old,
// public domain); the Korean line is a common pangram.
const QList<ScriptSample> &scriptSamples()
{
    // Built on the first call and never changed afterwards. The `script` values have to be unique
    // because they become hash keys; the names need not be, as the three Chinese entries show.
    static const QList<ScriptSample> list {
        { QStringLiteral("devanagari"), QStringLiteral("Devanagari"), QStringLiteral("नमस्ते दुनिया") },
        { QStringLiteral("japanese"), QStringLiteral("Japanese"),
            QStringLiteral("いろはにほへと ちりぬるを") },
        { QStringLiteral("hebrew"), QStringLiteral("Hebrew"), QStringLiteral("שלום עולם") },
        { QStringLiteral("arabic"), QStringLiteral("Arabic"), QStringLiteral("مرحبا بالعالم") },
        { QStringLiteral("thai"), QStringLiteral("Thai"), QStringLiteral("สวัสดีชาวโลก") },
        { QStringLiteral("korean"), QStringLiteral("Korean"), QStringLiteral("다람쥐 헌 쳇바퀴에 타고파") },
        { QStringLiteral("khmer"), QStringLiteral("Khmer"), QStringLiteral("សួស្តីពិភពលោក") },
        { QStringLiteral("telugu"), QStringLiteral("Telugu"), QStringLiteral("నమస్కారం ప్రపంచం") },
        { QStringLiteral("tamil"), QStringLiteral("Tamil"), QStringLiteral("வணக்கம் உலகம்") },
        { QStringLiteral("gujarati"), QStringLiteral("Gujarati"), QStringLiteral("નમસ્તે દુનિયા") },
        { QStringLiteral("bengali"), QStringLiteral("Bengali"), QStringLiteral("আমার সোনার বাংলা") },
        { QStringLiteral("gurmukhi"), QStringLiteral("Gurmukhi"), QStringLiteral("ਸਤ ਸ੍ਰੀ ਅਕਾਲ") },
        { QStringLiteral("kannada"), QStringLiteral("Kannada"), QStringLiteral("ನಮಸ್ಕಾರ ಜಗತ್ತು") },
        { QStringLiteral("malayalam"), QStringLiteral("Malayalam"), QStringLiteral("നമസ്കാരം ലോകം") },
        { QStringLiteral("chinese-simplified"), QStringLiteral("Chinese"),
            QStringLiteral("天地玄黄，宇宙洪荒") },
        { QStringLiteral("chinese-traditional"), QStringLiteral("Chinese"),
            QStringLiteral("天地玄黃，宇宙洪荒") },
        { QStringLiteral("chinese-hongkong"), QStringLiteral("Chinese"),
            QStringLiteral("天地玄黃，宇宙洪荒") },
        { QStringLiteral("sinhala"), QStringLiteral("Sinhala"), QStringLiteral("ආයුබෝවන්") },
        { QStringLiteral("oriya"), QStringLiteral("Odia"), QStringLiteral("ନମସ୍କାର") },
        { QStringLiteral("cherokee"), QStringLiteral("Cherokee"), QStringLiteral("ᎣᏏᏲ") },
        { QStringLiteral("ethiopic"), QStringLiteral("Ethiopic"), QStringLiteral("ሰላም ለዓለም") },
        { QStringLiteral("lao"), QStringLiteral("Lao"), QStringLiteral("ສະບາຍດີ") },
        { QStringLiteral("myanmar"), QStringLiteral("Myanmar"), QStringLiteral("မင်္ဂလာပါ") },
        { QStringLiteral("tibetan"), QStringLiteral("Tibetan"), QStringLiteral("བཀྲ་ཤིས་བདེ་ལེགས།") },
        { QStringLiteral("armenian"), QStringLiteral("Armenian"), QStringLiteral("Բարև աշխարհ") },
        { QStringLiteral("georgian"), QStringLiteral("Georgian"), QStringLiteral("გამარჯობა მსოფლიო") },
        { QStringLiteral("canadian-aboriginal"), QStringLiteral("Canadian Syllabics"),
            QStringLiteral("ᐃᓄᒃᑎᑐᑦ") },
        { QStringLiteral("tifinagh"), QStringLiteral("Tifinagh"), QStringLiteral("ⵜⴰⵎⴰⵣⵉⵖⵜ") },
        { QStringLiteral("adlam"), QStringLiteral("Adlam"), letterRun(0x1E900, 8) },
        { QStringLiteral("balinese"), QStringLiteral("Balinese"), letterRun(0x1B05, 8) },
        { QStringLiteral("grantha"), QStringLiteral("Grantha"), letterRun(0x11305, 8) },
        { QStringLiteral("khojki"), QStringLiteral("Khojki"), letterRun(0x11200, 8) },
        { QStringLiteral("lepcha"), QStringLiteral("Lepcha"), letterRun(0x1C00, 8) },
        { QStringLiteral("nushu"), QStringLiteral("Nüshu"), letterRun(0x1B170, 8) },
        { QStringLiteral("tai-viet"), QStringLiteral("Tai Viet"), letterRun(0xAA80, 8) },
        { QStringLiteral("yi"), QStringLiteral("Yi"), letterRun(0xA000, 8) },
        { QStringLiteral("math"), QStringLiteral("Math"), QStringLiteral("∀x ∈ ℝ: x² ≥ 0, ∑ √π") },
        { QStringLiteral("symbols"), QStringLiteral("Symbols"), QStringLiteral("☀ ☂ ☎ ♞ ⚓ ✈ ✉ ♫") },
        { QStringLiteral("emoji"), QStringLiteral("Emoji"), QStringLiteral("😀 🎉 🌍 🚀") },
    };
    return list;
}

const ScriptSample *scriptSample(const QString &script)
{
    // The stored pointers stay valid because scriptSamples() returns a reference to a static list
    // that lives until the program ends and is never resized. Were it to return a copy, they would
    // dangle.
    static const QHash<QString, const ScriptSample *> byScript = [] {
        QHash<QString, const ScriptSample *> h;
        for (const ScriptSample &s : scriptSamples())
            h.insert(s.script, &s);
        return h;
    }();
    // value() gives a null pointer for a name without a sample, so callers have to test the result
    // before using it.
    return byScript.value(script);
}

QStringList coverageOfText(const QString &text)
{
    // One script can stand for several coverage names. Han characters are shared by Chinese and
    // Japanese, so "天地" alone returns the three Chinese names and "japanese", while a text with
    // mostly Hiragana returns just "japanese".
    static const QHash<int, QStringList> coverage {
        { QChar::Script_Latin,
            { QStringLiteral("latin"), QStringLiteral("latin-ext"), QStringLiteral("vietnamese") } },
        { QChar::Script_Cyrillic, { QStringLiteral("cyrillic"), QStringLiteral("cyrillic-ext") } },
        { QChar::Script_Greek, { QStringLiteral("greek"), QStringLiteral("greek-ext") } },
        { QChar::Script_Arabic, { QStringLiteral("arabic") } },
        { QChar::Script_Hebrew, { QStringLiteral("hebrew") } },
        { QChar::Script_Devanagari, { QStringLiteral("devanagari") } },
        { QChar::Script_Hiragana, { QStringLiteral("japanese") } },
        { QChar::Script_Katakana, { QStringLiteral("japanese") } },
        { QChar::Script_Han,
            { QStringLiteral("chinese-simplified"), QStringLiteral("chinese-traditional"),
                QStringLiteral("chinese-hongkong"), QStringLiteral("japanese") } },
        { QChar::Script_Hangul, { QStringLiteral("korean") } },
        { QChar::Script_Thai, { QStringLiteral("thai") } },
        { QChar::Script_Armenian, { QStringLiteral("armenian") } },
        { QChar::Script_Georgian, { QStringLiteral("georgian") } },
        { QChar::Script_Bengali, { QStringLiteral("bengali") } },
        { QChar::Script_Tamil, { QStringLiteral("tamil") } },
    };
    QHash<int, int> counts;
    // Whole code points are needed here, since half of a surrogate pair has no script or letter
    // category of its own.
    const QList<uint> ucs4 = text.toUcs4();
    for (const uint c : ucs4) {
        // Spaces, digits, punctuation and emoji are not letters and do not vote: "Hello, мир 2024"
        // counts 5 Latin and 3 Cyrillic letters. operator[] starts a new script at 0.
        if (QChar::isLetter(c))
            ++counts[QChar::script(c)];
    }
    int best = -1;
    int bestCount = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        // The strict comparison keeps the first script met among equals. QHash has no defined
        // order, so which one wins a tie is not fixed.
        if (it.value() > bestCount) {
            best = it.key();
            bestCount = it.value();
        }
    }
    // Without letters `best` is still -1, which is no key of the table, so the default empty list
    // comes back, just as for a script the table does not hold.
    return coverage.value(best);
}
