#pragma once

#include <QObject>
#include <QQmlEngine>

class QQuickItem;

// The style draws the shadow of a raised button, a menu, a combo box and its list, and a raised
// pane as a shader layer over the control's background. Qt Quick's software renderer draws
// shader effects as nothing, so the background went with its shadow: a menu's items floated
// over the cards. In the software renderer the layer is turned off (the control then goes
// without its shadow); elsewhere nothing changes.
//     Menu { Component.onCompleted: SoftwareLayers.keepDrawn(background) }
//
// The software renderer also shows a layer through a flipped copy of its image, made when the
// layer's item is synchronized, while the image itself is drawn later in the frame. An item
// that changes in a frame in which its layer is synchronized anyway (it moved, as a row does
// when a row above it grows) got its new image drawn but kept showing the old copy, until it
// changed again: a card went on saying "loading" over its old sample. keepImageCurrent()
// synchronizes the layer once more after each new image.
//     Item { layer.enabled: ...; layer.onEnabledChanged: SoftwareLayers.keepImageCurrent(this) }
//
// And the style's ripples (the hover, focus and press marks of its buttons, rows, switches and
// check boxes) change nodes that the software renderer then places as if they stood at the
// window's top-left corner, unclipped: hovering a settings row drew a grey disc the width of
// the window over the app bar. Drawn through a layer of its own, a ripple is placed afresh
// each time it is drawn. keepRipplesInPlace() gives that layer to each ripple of a window as
// the pointer or the keyboard's focus first reaches its control.
//     StackView { Component.onCompleted: SoftwareLayers.keepRipplesInPlace(this) }
class SoftwareLayers : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static SoftwareLayers &instance();
    static SoftwareLayers *create(QQmlEngine *, QJSEngine *);

    // Turns `item`'s layer off for good (its binding too) once it is in a window drawn by the
    // software renderer; an item not in a window yet is seen to when it gets one.
    Q_INVOKABLE void keepDrawn(QQuickItem *item);
    // Keeps what `item`'s layer shows up to date, where the software renderer draws it; a
    // layer turned on again later needs the call again.
    Q_INVOKABLE void keepImageCurrent(QQuickItem *item);
    // Watches the window of `item` (once it has one), where the software renderer draws it.
    Q_INVOKABLE void keepRipplesInPlace(QQuickItem *item);
    // Whether `item`'s window draws with the software renderer.
    Q_INVOKABLE static bool drawnBySoftware(const QQuickItem *item);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layRipplesAt(QQuickItem *item, const QPointF &scenePosition);
    void layRipplesIn(QQuickItem *item, int depth);
    void layRipple(QQuickItem *ripple);
};
