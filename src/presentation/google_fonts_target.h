#pragma once

#include "model/flutter_project.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>
#include <variant>

// The google_fonts release that copied code has to compile with, and where that choice came from.
struct TargetRelease
{
    enum Source
    {
        Newest, // nothing linked: the newest release the program knows
        Option, // --google-fonts VERSION
        Project // the pubspec.lock of a linked project
    };
    QString release; // a release of the shipped table
    QString requested; // what the option or the lock file said ("8.3.0" may run as 8.2.1)
    Source source = Newest;
    FlutterProject project;

    // `versionOption` wins over `projectFolder`; both empty: the newest release. A version text
    // the table cannot place, a folder that is no Flutter project, or a lock file without
    // google_fonts gives a message naming it.
    static std::variant<TargetRelease, QString> resolve(
        const QString &versionOption, const QString &projectFolder);
};

// What a card shows beside a family the release lacks: "not in google_fonts 8.2.1 (removed in
// 7.0.0, now the wdth axis of Roboto)"; empty when the release has the family.
QString absenceNote(const QString &family, const QString &release);
// The name under which a package method's family is known: the catalogue's entry, else the
// package's own table; empty for a method neither knows.
QString familyOfMethod(const QString &method);

// The running program's target release: the command line's choice, else the linked project
// (the settings row's or the bundle page's folder, one and the same preference), else the newest.
class GoogleFontsTarget : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString release READ release NOTIFY changed)
    Q_PROPERTY(QString projectFolder READ projectFolder NOTIFY changed)
    Q_PROPERTY(QString projectState READ projectState NOTIFY changed)
    Q_PROPERTY(bool fromCommandLine READ fromCommandLine NOTIFY changed)

public:
    static GoogleFontsTarget &instance();
    static GoogleFontsTarget *create(QQmlEngine *, QJSEngine *);
    // --google-fonts / --project of the window's command line; they win over the linked project.
    static void setCommandLine(const QString &versionOption, const QString &projectFolder);

    QString release() const { return m_target.release; }
    QString projectFolder() const { return m_target.project.folder; }
    // The settings row's text: "DIR: google_fonts 8.2.1", or why the project gives no version.
    QString projectState() const { return m_state; }
    bool fromCommandLine() const { return m_fromCommandLine; }

    Q_INVOKABLE bool has(const QString &family) const;
    Q_INVOKABLE QString absenceNote(const QString &family) const { return ::absenceNote(family, release()); }
    // What `glyphwick check` finds in the linked project, one line each, then a summary; empty
    // without a project whose release is known. Reads the project's Dart files now.
    Q_INVOKABLE QStringList projectFindings() const;
    Q_INVOKABLE void linkProject(const QUrl &folder);
    // Reads the linked project again (its lock file changes with `flutter pub upgrade`).
    Q_INVOKABLE void refresh();

Q_SIGNALS:
    void changed();

private:
    GoogleFontsTarget();

    TargetRelease m_target;
    QString m_state;
    bool m_fromCommandLine = false;
};
