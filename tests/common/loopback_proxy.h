#pragma once

#include <QHostAddress>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>

// For a network manager that must never leave the machine: loopback peers are reached
// directly, every other address through a proxy on a closed loopback port, so it fails.
class LoopbackOnlyProxyFactory : public QNetworkProxyFactory
{
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &query) override
    {
        if (QHostAddress(query.peerHostName()).isLoopback())
            return { QNetworkProxy(QNetworkProxy::NoProxy) };
        return { QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), 9) };
    }
};
