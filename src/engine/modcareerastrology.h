#pragma once

#include "careertables.h"

#include <QString>

#include <array>
#include <optional>

// The details of the last accepted reading, and the composition of a reading from the
// career tables.
namespace modCareerAstrology {

struct ReadingDetails
{
    QString Name;
    QString Day;
    QString Month;
    QString Year;
    QString SunSign;

    friend bool operator==(const ReadingDetails &, const ReadingDetails &) = default;
};

// The details of the last accepted reading; overwritten as a whole by the next one.
extern ReadingDetails CurrentReading;

// What the result window shows for one sign.
struct ComposedReading
{
    QString signName;
    int pictureIndex = 0; // position in the sign picture list, counted from 1
    QString careerText;
    std::array<QString, TraitCount> traitSentences; // by trait index
};

// The reading of the named sign (exact, case-sensitive match); an unknown sign yields
// nothing.
std::optional<ComposedReading> ComposeReading(const QString &signName);

} // namespace modCareerAstrology
