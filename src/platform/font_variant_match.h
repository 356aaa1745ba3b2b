#pragma once

#include <QString>
#include <QStringList>

// The catalogue variant ("regular", "italic", "700", "700italic") that CSS font matching
// picks from `available` for the wanted weight and style; empty when nothing is available.
QString matchFontVariant(const QStringList &available, int weight, bool italic);

// The weight (100 to 900) and style a catalogue variant names; false for a malformed one.
bool parseFontVariant(const QString &variant, int *weight, bool *italic);
