/*
 * Builds report sources the way the result window fills them, from the composed Aries reading plus
 * fixed birth details, with the forum address from WebLinks.
 */
#pragma once

#include "engine/modcareerastrology.h"
#include "report/reportdocument.h"
#include "shell/weblinks.h"

#include <algorithm>

// The report sources for someone born on 21 March 1990, as the result window shows them.
inline ReportDocument::Sources ariesReading(const QString &name = QStringLiteral("Mary Smith"))
{
    const std::optional<modCareerAstrology::ComposedReading> reading
        = modCareerAstrology::ComposeReading(QStringLiteral("Aries"));
    ReportDocument::Sources sources;
    sources.name = name;
    sources.day = QStringLiteral("21");
    sources.month = QStringLiteral("March");
    sources.year = QStringLiteral("1990");
    sources.sunSign = reading->signName;
    sources.careerProfile = reading->careerText;
    // std::copy writes from the start of sources.traitSentences, so that container must already
    // hold at least as many entries as the reading gives.
    std::copy(reading->traitSentences.begin(), reading->traitSentences.end(), sources.traitSentences.begin());
    sources.forumSite = WebLinks::ForumSite();
    return sources;
}
