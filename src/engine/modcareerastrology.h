#pragma once

#include <QString>

#include <array>
#include <optional>

// The career knowledge base (signs, paragraphs, traits, ratings, sentences), the
// details of the last accepted reading, and the composition of a reading from them.
namespace modCareerAstrology {

inline constexpr int SignCount = 12;
inline constexpr int TraitCount = 12;
// Tables have one spare slot at the end that is never filled nor read.
inline constexpr int TableSize = 13;

using StringTable = std::array<QString, TableSize>;

extern StringTable SignName;       // by sign position 0..11, zodiac order from Aries
extern StringTable CareerText;     // by sign position
extern StringTable TraitName;      // by trait row - 1
extern StringTable LowSentence;    // by trait row - 1, for rating 1
extern StringTable MediumSentence; // by trait row - 1, for rating 2
extern StringTable HighSentence;   // by trait row - 1, for rating 3
// TraitLevel[row - 1][sign position]: 1 low, 2 medium, 3 high.
extern std::array<std::array<qint16, TableSize>, TraitCount> TraitLevel;

void FillCareerTables();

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
    std::array<QString, TraitCount> traitSentences; // trait rows 1..12
};

// Refills the tables and composes the reading of the named sign (exact, case-sensitive
// match); an unknown sign yields nothing.
std::optional<ComposedReading> ComposeReading(const QString &signName);

} // namespace modCareerAstrology
