// Written by tools/gen_catalogue from the shipped catalogue; do not edit by hand.
#include "vocabularies.h"

const QStringList &designerList()
{
    static const QStringList list {};
    return list;
}
