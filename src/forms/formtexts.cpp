/*
 * Supplies the fixed English texts the forms show: the main window's teaser, the About box's
 * description, four appeals that name a forum host given by the caller, and a two-paragraph text
 * about the vendor's other programs. Each function builds its string anew on every call and keeps
 * no state, so the texts can be asked for in any order and as often as needed. Only SupportText
 * takes arguments; it chooses its wording by index and places the caller's host inside it.
 */
#include "formtexts.h"

namespace FormTexts {

QString MainTeaser()
{
    return QStringLiteral("Are you a good decision maker or better at financial management? Do "
                          "you work better alone or in a team? Are you a leader or a planner? "
                          "Find out your career profile using Quorvane and learn which jobs "
                          "suit you best.");
}

QString AboutDescription()
{
    return QStringLiteral("Quorvane generates your working career profile based on the sun "
                          "signs of Western Astrology. The profile reveals your true nature "
                          "and temperament at the workplace and pinpoints the careers that "
                          "suit you best. All rights reserved by Sable Softwares.");
}

// The host is spliced in wherever its wording needs it. Indexes 0 and 1 put it mid-sentence, and 2
// and 3 open with it. For example, index 2 with host H gives "H is a free online discussion
// forum…". The host is used exactly as passed, so an empty host leaves a sentence with its subject
// missing.
QString SupportText(int index, const QString& forumHost)
{
    switch (index) {
    case 0:
        return QStringLiteral("Sable Softwares, such as this can be created and maintained "
                              "only with your support. Please support our forum site at ")
               + forumHost
               + QStringLiteral(" by visiting it regularly and by joining in its discussions "
                                "and all of its other activities.");
    case 1:
        return QStringLiteral("Please visit ")
               + forumHost
               + QStringLiteral(" regularly and take an active part in the discussions there. "
                                "Without your regular visits, our free programs cannot be "
                                "supported and maintained, so every single visit really "
                                "counts.");
    case 2:
        return forumHost
               + QStringLiteral(" is a free online discussion forum open to everyone. Please "
                                "do visit it regularly and help us to develop and to maintain "
                                "this program for you.");
    case 3:
        return forumHost
               + QStringLiteral(" needs your help. Your regular visits and your own part in "
                                "its discussions are what keep all our programs maintained and "
                                "developed, so please visit the forum as often as you can.");
    // Negative indexes and indexes above 3 give an empty QString, so a caller drawing an index
    // must keep it within 0..3 to show any appeal.
    default:
        return {};
    }
}

QString PromotionalText()
{
    // Two literals are joined, and the second opens with two line breaks. The word-wrapped label
    // showing the text therefore separates the paragraphs with a blank line.
    return QStringLiteral("If you have enjoyed this software you will surely be interested in "
                          "our other Sable Softwares. Our collection covers astrology, "
                          "numerology, tarot, love and compatibility readings, names and much "
                          "more, and every one of them is free to download and use. Visit our "
                          "web site today to see the complete list and choose the programs "
                          "that you like the best.")
           + QStringLiteral("\n\nAll the programs in the Sable Softwares suite are simple and easy "
                            "to use. They are small, quick to download and install, and they "
                            "run on an ordinary computer. New titles are added to the suite "
                            "all the time.");
}

} // namespace FormTexts
