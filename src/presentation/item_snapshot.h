#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QSharedPointer>
#include <QUrl>

class QQuickItem;
class QQuickItemGrabResult;

// A picture of an item, for an Image to show while the item itself is hidden. QML's own
// grabToImage() refuses items made in C++, such as the window's overlay.
class ItemSnapshot : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl url READ url NOTIFY urlChanged)

public:
    explicit ItemSnapshot(QObject *parent = nullptr);
    ~ItemSnapshot() override;

    // Renders `item` at its size in the next frame; false when it has no window to render in.
    Q_INVOKABLE bool take(QQuickItem *item);
    Q_INVOKABLE void clear();
    QUrl url() const;

Q_SIGNALS:
    void taken();
    void urlChanged();

private:
    QSharedPointer<QQuickItemGrabResult> m_result;
    QSharedPointer<QQuickItemGrabResult> m_pending;
};
