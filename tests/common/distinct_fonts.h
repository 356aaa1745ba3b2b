#pragma once

#include "model/font_info.h"
#include "test_http_server.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

// Many catalogue families, each drawn from a real font file of its own: the dozen distinct
// files of tests/data/fonts/distinct, each copy renamed to its family ("Distinct 001", ...),
// served from a loopback server with a manifest and a catalogue that name them. One file for
// every family would hide a face drawn for the wrong family.
//
//     DistinctFonts fonts(120);
//     QVERIFY(fonts.start());
//     loader.setManifestPath(fonts.manifestPath());
//     loader.setFontBase(fonts.baseUrl());
//     model.setList(fonts.catalogue());
//     ... fonts.sourceOf("Distinct 007") is the unrenamed file its copy was made from
class DistinctFonts
{
public:
    explicit DistinctFonts(int families);

    bool start(); // the server and the manifest; false when the fixture files are missing
    QUrl baseUrl() const { return m_server.baseUrl(); }
    QString manifestPath() const { return m_dir.filePath(QStringLiteral("fontfiles.json")); }
    QList<FontInfo> catalogue() const;
    QStringList families() const { return m_families; }
    QString urlPath(const QString &family) const; // the one file's path on the server
    QByteArray sourceOf(const QString &family) const; // the fixture file before renaming
    QString sourceNameOf(const QString &family) const;
    void setDelay(int ms); // each answer waits this long
    int sourceCount() const { return int(m_sources.size()); }
    TestHttpServer &server() { return m_server; }

private:
    struct Source
    {
        QString name;
        QByteArray data;
    };
    int m_count;
    QList<Source> m_sources;
    QStringList m_families;
    QHash<QString, QByteArray> m_served; // url path -> renamed copy
    QTemporaryDir m_dir;
    TestHttpServer m_server;
};
