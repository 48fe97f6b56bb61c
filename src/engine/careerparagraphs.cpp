#include "careertables.h"

namespace modCareerAstrology {

// Each piece of a paragraph is one line; CR LF stands between pieces, never at either end.
constinit const TextTable<SignCount> CareerText = {
    // Aries
    u"One interesting feature about Arians is that they seldom wait to "
    "be told what to do. Ruled by Mars, they bring energy and daring to "
    "every workplace, and they are at their best when a task is new, "
    "urgent or plainly challenging. Routine tires them quickly, and "
    "they may lose interest once the first excitement has passed. They "
    "would rather lead than follow, and they speak their minds with a "
    "frankness that not everybody welcomes.\r\n"
    "That is perhaps why Arians often turn out to be excellent "
    "entrepreneurs, officers, surgeons, firefighters, sports coaches "
    "and sales managers. Any career that rewards courage, quick "
    "decisions and a competitive spirit suits them, provided they have "
    "room to act on their own initiative.",
    // Taurus
    u"Being adept at the art of both making and saving money, "
    "Taureans are among the most dependable people in any "
    "organisation. They work steadily and patiently, and once they "
    "have committed themselves to a task they see it through, "
    "however long that takes. They dislike sudden changes and "
    "prefer a settled routine, a comfortable workplace and a clear "
    "reward for their efforts. Their practical sense and eye for "
    "value make them fine bankers, accountants, financial advisers, "
    "estate agents and property managers. Their love of beauty and "
    "of the good things in life also draws them to careers as "
    "chefs, gardeners, architects and musicians.",
    // Gemini
    u"Gemini can be extremely talented actors, writers and speakers, "
    "for words come easily to them and they love an audience. "
    "Quick-witted and curious, they learn fast and enjoy jobs that "
    "offer variety, travel and plenty of contact with people. "
    "Repetitive work bores them. Journalism, teaching, sales, "
    "advertising, public relations and broadcasting all make good "
    "use of their lively minds.",
    // Cancer
    u"The Crab loves to act as a leader, though in a quiet and "
    "protective way. Cancerians look out for the people who work with "
    "them, remember their needs and build teams that feel very much "
    "like a family.\r\n"
    "Cancerians are creative by nature and have a strong intuition, "
    "which helps them sense what others want before it is said. They "
    "are careful with money, loyal to their employers and happiest in "
    "work that lets them care for others, whether for people, homes or "
    "growing things in the garden.\r\n"
    "Thus, these people are well placed as nutritionists, nurses, "
    "teachers, social workers, chefs, hotel owners and historians, or "
    "in any small business run from home.",
    // Leo
    u"Those born under this sign are generous, proud and full of warmth, "
    "and they like nothing better than to be at the centre of things. "
    "Leos are natural leaders who inspire loyalty in those around them, "
    "and they work hardest when their efforts are seen and valued. They "
    "think on a grand scale and bring drama and flair to all they do, "
    "though routine detail bores them. Positions of authority suit them "
    "well, as managers, directors, politicians or performers.\r\n"
    "Leos would do well as inventors, entertainers, stylists and event "
    "organisers, where their creativity and confidence can shine in "
    "front of others.",
    // Virgo
    u"In the professional sphere, Virgos are very well suited to "
    "work that calls for precision, method and a keen eye for "
    "detail. They are conscientious, modest and reliable, and they "
    "take genuine pride in a job done thoroughly and properly. "
    "Their analytical minds notice the small errors that others "
    "miss, and they are happiest when they can bring order to "
    "confusion. They may be overly critical at times, of themselves "
    "as much as of others, but their high standards make them "
    "valued members of any team. Suitable careers include "
    "accounting, editing, research, statistics, medicine, pharmacy, "
    "nursing and nutrition. They also make fine librarians, "
    "laboratory technicians, inspectors and analysts, and do well "
    "in any role where careful planning counts.",
    // Libra
    u"In the professional sphere, Librans shine the most when they "
    "can work in harmony with others. Charming, diplomatic and "
    "fair-minded, they have a gift for seeing both sides of an "
    "argument and for bringing opposing parties to an agreement. "
    "They dislike conflict and coarse surroundings, and they do "
    "their best work in pleasant, well-ordered places among "
    "friendly colleagues. Decisions can come slowly to them, "
    "because they weigh every option with care, yet their judgement "
    "is normally sound. Their sense of balance and justice makes "
    "them excellent lawyers, judges, mediators, diplomats and "
    "counsellors. Their refined taste and love of beauty suit them "
    "equally well for careers in fashion, interior design, art, "
    "music and theatre. Partnerships of every kind, in business as "
    "in life, tend to bring out the best in them.",
    // Scorpio
    u"It is truly a foolish person who attempts to deceive a "
    "Scorpio, for these people see through pretence with uncanny "
    "ease. Intense, determined and fiercely private, Scorpios bring "
    "great depth and concentration to their work, and once they "
    "have set themselves a goal they pursue it with a will that few "
    "can match. They are shrewd judges of character and keep their "
    "own plans well hidden until the moment is right to act. Power "
    "and responsibility attract them, and they stay calm and "
    "resourceful in a crisis when others panic. Their probing minds "
    "make them outstanding detectives, investigators, researchers, "
    "psychologists and surgeons. They also do well as scientists, "
    "financial strategists, insurance agents, tax agents and "
    "managers of large enterprises, and in any role where secrets "
    "must be kept and mysteries solved.",
    // Sagittarius
    u"Having a Sagittarius in your office is often great fun, for "
    "these people are cheerful, open and full of optimism. They "
    "love freedom, travel and new ideas, and they bring an "
    "infectious enthusiasm to any project that catches their "
    "imagination. Honest to the point of bluntness, they say "
    "exactly what they think and can sometimes offend without "
    "meaning to. Routine and close supervision quickly make them "
    "restless, and they may leave tasks unfinished once the novelty "
    "has gone. What they need is variety, room to move and a sense "
    "of purpose. Careers that combine learning with adventure suit "
    "them best: they make fine teachers, lecturers, travel writers, "
    "tour guides, explorers and philosophers. Law, publishing, "
    "sport, the outdoors and work with animals are good choices "
    "too, as are jobs in foreign trade or with postings overseas.",
    // Capricorn
    u"The professional sphere is what the Capricorn is really born "
    "for. Ambitious, patient and hard-working, Capricorns set "
    "themselves long-term goals and climb towards them step by "
    "step, undaunted by setbacks. They respect tradition, structure "
    "and authority, and they expect to earn their place through "
    "effort rather than luck. Serious and responsible, they are "
    "often given heavy duties early in their careers and carry them "
    "without complaint. They plan carefully, manage money wisely "
    "and rarely take a risk that they have not first measured. "
    "Their talent for organisation makes them excellent managers, "
    "administrators, bankers, accountants and civil servants. They "
    "also do well in engineering, architecture, politics and "
    "science, and in any large company where loyalty and steady "
    "work are properly rewarded. In time, many of them rise to the "
    "very top of their chosen field.",
    // Aquarius
    u"Aquarians are humanitarians by nature, and they are happiest "
    "in work that serves a cause larger than themselves. Original, "
    "independent, forward-looking, they are full of unusual ideas "
    "and are not afraid to break with convention. They work well in "
    "groups but insist on their freedom, and they resist any rule "
    "which seems pointless to them. Their inventive minds are drawn "
    "to science and technology, so they make excellent scientists, "
    "engineers, inventors, computer programmers and astronomers. "
    "Their concern for people also suits them for careers in social "
    "work, charities, politics, education and reform, where they "
    "can help to shape a fairer and kinder future for everyone.",
    // Pisces
    u"As people under the influence of this sign are sensitive, "
    "imaginative and deeply compassionate, Pisceans are drawn to "
    "work which touches the heart. They are intuitive rather than "
    "methodical, and they need a calm and kind workplace to give "
    "their best. Fierce competition, harsh criticism and strict "
    "routine soon wear them down. They make gifted artists, "
    "musicians, poets, actors and photographers. Their wish to help "
    "others also suits them for nursing, medicine, therapy, charity "
    "work and the ministry.",
};

} // namespace modCareerAstrology
