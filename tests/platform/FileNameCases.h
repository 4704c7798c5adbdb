#pragma once

#include <QString>

#include <string>
#include <vector>

namespace filenametest {

// A name a person may give a file, as Unicode, with a label for the test's name.
struct TNameCase {
    std::string Label;
    QString Unicode;
};

// ASCII, umlauts, sharp s, the euro sign (a byte of its own in Windows-1252), spaces, a long name
// and a leading dot.
inline std::vector<TNameCase> Names()
{
    QString longName;
    while (longName.size() < 200)
        longName += QString::fromUtf8("Vorlage T\xC3\xBCr ");
    longName.truncate(200);
    return {
        {"Ascii", QStringLiteral("flur")},
        {"Umlaut", QString::fromUtf8("Vorlage T\xC3\xBCr")},
        {"SharpS", QString::fromUtf8("Gr\xC3\xB6\xC3\x9F"
                                     "e \xC3\x9F")},
        {"Euro", QString::fromUtf8("Preis \xE2\x82\xAC")},
        {"Spaces", QStringLiteral("  zwei  Leerzeichen ")},
        {"Long", longName},
        {"LeadingDot", QString::fromUtf8(".versteckte Vorlage")},
    };
}

} // namespace filenametest
