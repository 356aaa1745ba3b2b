#pragma once

#include "model/font_properties.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>

// What the example-text editor needs beyond its fields: the built-in texts its "Reset"
// buttons restore, and the one ordered save of all three texts.
class ExampleTexts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString defaultExampleText READ defaultExampleText CONSTANT)
    Q_PROPERTY(QString defaultPairingTitleText READ defaultPairingTitleText CONSTANT)
    Q_PROPERTY(QString defaultPairingSubText READ defaultPairingSubText CONSTANT)

public:
    static ExampleTexts &instance();
    static ExampleTexts *create(QQmlEngine *, QJSEngine *);

    static QString defaultExampleText();
    static QString defaultPairingTitleText();
    static QString defaultPairingSubText();

    // Stores the three texts exactly as given, then hands them to FontProperties, each in
    // the order example, pairing title, pairing body.
    Q_INVOKABLE static void save(
        const QString &exampleText, const QString &pairingTitleText, const QString &pairingSubText);

private:
    ExampleTexts() = default;
};
