#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;

// One window per profile. Two windows on one preference folder each write their own
// favourites over the other's, so the first start on a folder listens on a local socket
// named after it; a later start on the same folder hands its arguments over and ends.
// A lock file beside the socket settles two starts at once, and a crashed window's lock
// and socket are taken over.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    enum Role
    {
        First, // this process shows the profile's window
        HandedOver, // a running window took the arguments
        NoAnswer, // a window holds the profile but did not take them
    };

    explicit SingleInstance(const QString &profileFolder, QObject *parent = nullptr);
    ~SingleInstance() override;

    // Becomes the profile's window, or hands `args` (argv[0] first) to the one there.
    Role claim(const QStringList &args);
    // From now on argumentsReceived() is emitted; what arrived before is emitted at once.
    void startDelivering();
    // The socket's name: the same for every spelling of one folder, different for two.
    static QString serverName(const QString &profileFolder);

Q_SIGNALS:
    // A later start's arguments, argv[0] first.
    void argumentsReceived(const QStringList &args);

private:
    bool handOver(const QStringList &args);
    bool listen();
    void deliver(const QStringList &args);

    const QString m_name;
    QLockFile m_lock;
    QLocalServer *m_server = nullptr;
    bool m_delivering = false;
    QList<QStringList> m_waiting;
};
