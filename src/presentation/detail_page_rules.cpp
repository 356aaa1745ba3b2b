/*
 * Works out what the detail page shows: the families that get pairing cards, their sizes and
 * labels, the face drawn for a requested style, and the grouping of rows into columns. The free
 * functions work on their arguments alone, while pairingFamilies() and face() feed them from the
 * font loader and the catalogue. afterFirstFrame() stands apart: it calls a script function once,
 * after the item's window has shown a frame.
 */
#include "presentation/detail_page_rules.h"

#include "model/catalogue.h"
#include "model/font_rules.h"
#include "platform/web_font_loader.h"
#include "presentation/detail_bar_rules.h"
#include "presentation/log.h"
#include "util/method_name.h"
#include "util/number_text.h"

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

#include <memory>

// Keeps the order of the entry's pairings, drops unknown families and puts the base font last.
// Without a pairings list the result is empty, base font included; a list that is present but
// empty still lets the base font in.
QStringList pairingCardFamilies(
    const FontInfo &info, const QString &baseFontName, const std::function<bool(const QString &)> &isKnown)
{
    if (!info.pairings)
        return {};
    QStringList out;
    for (const QString &family : *info.pairings) {
        if (isKnown(family))
            out.append(family);
        else
            qCDebug(lcPresentation).noquote() << QStringLiteral("getFont failed: ") + family;
    }
    // Looks in the full pairings list, not in out, so a base font already dropped above as unknown
    // is not tried a second time.
    if (baseFontName == info.nameOrEmpty() || info.pairings->contains(baseFontName))
        return out;
    if (!isKnown(baseFontName)) {
        qCDebug(lcPresentation).noquote() << "getFont failed: basefont";
        return out;
    }
    qCDebug(lcPresentation).noquote() << QStringLiteral("font = TextStyle(fontFamily: %1)").arg(baseFontName);
    out.append(baseFontName);
    return out;
}

double pairingBodySize(double fontSize, bool wholeSizes)
{
    return DetailBarRules::snapFontSize(fontSize, wholeSizes);
}

// The ratio is applied before rounding: 15 at 1.618 is 24.27, which becomes 24 with whole sizes
// and otherwise stays as it is.
double pairingTitleSize(double fontSize, double ratio, bool wholeSizes)
{
    return DetailBarRules::snapFontSize(fontSize * ratio, wholeSizes);
}

QString pairingLabel(
    const QString &titleFamily, double titleSize, const QString &bodyFamily, double bodySize, bool wholeSizes)
{
    const int digits = wholeSizes ? 0 : 1;
    return titleFamily + QStringLiteral(" (") + numberText(titleSize, digits) + QStringLiteral(") - ")
        + bodyFamily + QStringLiteral(" (") + numberText(bodySize, digits) + QLatin1Char(')');
}

QStringList DetailPageRules::pairingFamilies(const FontInfo &info, const QString &baseFontName) const
{
    return pairingCardFamilies(
        info, baseFontName, [](const QString &family) { return WebFontLoader::instance().isKnown(family); });
}

void DetailPageRules::afterFirstFrame(QQuickItem *item, const QJSValue &callback) const
{
    if (!item)
        return;
    QPointer<QQuickItem> guard(item);
    auto hook = [guard, callback](QQuickWindow *window) {
        if (!window || !guard)
            return;
        // frameSwapped may come from the render thread; queued, the reset runs on ours.
        auto connection = std::make_shared<QMetaObject::Connection>();
        *connection = QObject::connect(
            window, &QQuickWindow::frameSwapped, guard.data(),
            [connection, callback] {
                // Several queued calls may be waiting by the time the first one runs, and
                // disconnecting does not take those back. The first empties the shared handle, so
                // the later ones stop here and the callback runs once.
                if (!*connection)
                    return;
                QObject::disconnect(*connection);
                *connection = {};
                QJSValue(callback).call();
            },
            Qt::QueuedConnection);
        // An idle window swaps no frames, so one is requested; otherwise the callback could wait
        // indefinitely.
        window->update();
    };
    if (item->window()) {
        hook(item->window());
        return;
    }
    // The handle is shared because the lambda that needs it is created before connect() returns
    // it.
    auto windowWait = std::make_shared<QMetaObject::Connection>();
    *windowWait
        = QObject::connect(item, &QQuickItem::windowChanged, item, [hook, windowWait](QQuickWindow *w) {
              // The signal also comes with null when the item leaves a window; the wait then goes
              // on until a real one arrives.
              if (!w)
                  return;
              QObject::disconnect(*windowWait);
              hook(w);
          });
}

// Reports the face that is drawn, with a note only if it differs from the request: 600 italic
// asked and 700 upright closest gives "w600 italic → w700". If no variant is found, the request is
// returned unchanged and the note is empty.
QVariantMap pairingFace(const QStringList &variants, int weight, bool italic)
{
    const QString drawn = packageClosestVariant(variants, weight, italic);
    const int drawnWeight = drawn.isEmpty() ? weight : getVariantFontWeight(drawn);
    const bool drawnItalic = drawn.isEmpty() ? italic : isItalicVariant(drawn);
    const auto face = [](int w, bool i) {
        return QStringLiteral("w%1").arg(w) + (i ? QStringLiteral(" italic") : QString());
    };
    QString note;
    if (drawnWeight != weight || drawnItalic != italic)
        note = face(weight, italic) + QStringLiteral(" \u2192 ") + face(drawnWeight, drawnItalic);
    return { { QStringLiteral("weight"), drawnWeight }, { QStringLiteral("italic"), drawnItalic },
        { QStringLiteral("note"), note } };
}

QVariantMap DetailPageRules::face(const QString &family, int weight, bool italic) const
{
    const Catalogue &catalogue = Catalogue::instance();
    const QString method = familyToMethodName(family);
    // The name is compared as well, since a method name found in the catalogue does not prove that
    // its entry is this very family. Without a match the list is empty and face() returns the
    // request as it came.
    const QStringList variants
        = catalogue.contains(method) && catalogue.fontInfo(method).nameOrEmpty() == family
        ? catalogue.fontInfo(method).variantsOrEmpty()
        : QStringList();
    return pairingFace(variants, weight, italic);
}

DetailPageRules &DetailPageRules::instance()
{
    static DetailPageRules r;
    return r;
}

DetailPageRules *DetailPageRules::create(QQmlEngine *, QJSEngine *)
{
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

// Gathers neighbouring "variant" or "pairing" rows into groups of up to `columns` values; a row of
// another kind stays alone. Five variants in two columns give groups of 2, 2 and 1.
QVariantList rowsInColumns(const QVariantList &rows, int columns)
{
    // At least one column is needed, as a step of 0 would keep the loop in endRun from ending.
    columns = std::max(1, columns);
    QVariantList out;
    QString runKind;
    QVariantList run;
    const auto endRun = [&] {
        for (qsizetype i = 0; i < run.size(); i += columns)
            out.append(QVariantMap { { "kind", runKind }, { "values", run.mid(i, columns) } });
        run.clear();
    };
    for (const QVariant &row : rows) {
        const QVariantMap map = row.toMap();
        const QString kind = map.value("kind").toString();
        // A change of kind writes out the open run before the new row is handled, which keeps the
        // order of the input.
        if (kind != runKind)
            endRun();
        runKind = kind;
        if (kind == "variant" || kind == "pairing") {
            run.append(map.value("value"));
        } else {
            out.append(QVariantMap { { "kind", kind }, { "values", QVariantList { map.value("value") } } });
            runKind.clear();
        }
    }
    // The last run has no following row to close it.
    endRun();
    return out;
}
