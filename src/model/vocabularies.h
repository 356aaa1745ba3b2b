#pragma once

#include <QStringList>

// The fixed catalogue words, spelled exactly as the catalogue spells them.
const QStringList &categoryList();
const QStringList &coverageList();
// Preference order of the previewed variants; names weight 400 only as "regular"/"italic".
const QStringList &variantsList();
// Generated from the shipped catalogue by tools/gen_catalogue (designer_list.cpp); only
// membership is ever asked of it.
const QStringList &designerList();
bool isListedDesigner(const QString &name);
