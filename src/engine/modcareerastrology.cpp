/*
 * Builds the reading the result window shows for a sign name from the constant career tables, and
 * holds the details of the last accepted reading. ComposeReading finds the sign's position, then
 * reads its paragraph and one rating-chosen sentence per trait.
 */
#include "modcareerastrology.h"

#include <algorithm>

namespace modCareerAstrology {

ReadingDetails CurrentReading;

namespace {

// Checked at compile time, so traitSentence's default branch only ever receives a rating of 3.
static_assert(std::ranges::all_of(TraitLevel, [](const auto &ratings) {
    return std::ranges::all_of(ratings, [](qint16 rating) { return rating >= 1 && rating <= 3; });
}), "every rating is low, medium or high");

// The sentence a rating selects: 1 low, 2 medium, anything else high.
QStringView traitSentence(int trait, qint16 rating)
{
    switch (rating) {
    case 1:
        return LowSentence[trait];
    case 2:
        return MediumSentence[trait];
    default:
        return HighSentence[trait];
    }
}

} // namespace

std::optional<ComposedReading> ComposeReading(const QString &signName)
{
    // Linear scan for an exact match: "Leo" is position 4, giving pictureIndex 5, and
    // TraitLevel[0][4] = 3 selects the high Motivation sentence.
    for (int position = 0; position < SignCount; ++position) {
        if (SignName[position] != signName)
            continue;

        ComposedReading reading;
        reading.signName = SignName[position].toString();
        reading.pictureIndex = position + 1;
        reading.careerText = CareerText[position].toString();
        for (int trait = 0; trait < TraitCount; ++trait)
            reading.traitSentences[trait] = traitSentence(trait, TraitLevel[trait][position]).toString();
        return reading;
    }
    return std::nullopt;
}

} // namespace modCareerAstrology
