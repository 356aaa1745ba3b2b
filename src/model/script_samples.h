#pragma once

#include <QString>
#include <QStringList>

// Short texts in the scripts that have a writing system of their own, for families made for
// one of them: a family is shown in its script rather than in the user's text drawn in a
// fallback. Latin, Cyrillic and Greek (and their extensions) have none: they show the user's
// text.
struct ScriptSample
{
    QString script; // the catalogue's coverage name, e.g. "arabic"
    QString name; // how the script is called, e.g. "Arabic"
    QString text;
};

// The sample for a coverage name; null when the script has none.
const ScriptSample *scriptSample(const QString &script);
const QList<ScriptSample> &scriptSamples();
// The coverage names the writing system of `text` belongs to, by the script of most of its
// letters ("latin" also stands for latin-ext and vietnamese); empty when it has no letters or
// their script is not one of the catalogue's.
QStringList coverageOfText(const QString &text);
