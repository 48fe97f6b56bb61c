#!/usr/bin/env python3
"""What a blind user hears: the program driven by keyboard alone under the Orca screen
reader, checked against what Orca speaks at the points that matter.

Usage: orca_listens.py PROGRAM   (under an X server: xvfb-run gives one)
Exit status 0 when every check passed; otherwise the first failed check is named, with what
Orca said, and the session's logs are kept.
"""

import os
import re
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from orcasession import OrcaSession, SessionError  # noqa: E402


class CheckFailed(Exception):
    pass


def said_text(said):
    return " | ".join(said)


def expect(said, *phrases, what):
    """Each phrase must be among what Orca said (within one utterance)."""
    for phrase in phrases:
        if not any(phrase in utterance for utterance in said):
            raise CheckFailed("%s: expected %r, Orca said: %s" % (what, phrase, said_text(said)))


def expect_once(said, phrase, what):
    count = sum(utterance.count(phrase) for utterance in said)
    if count != 1:
        raise CheckFailed("%s: expected %r once, heard it %d times: %s" % (what, phrase, count, said_text(said)))


def last_said(said):
    return said[-1].strip() if said else ""


def letters(text):
    """Orca speaks punctuation its own way (caret navigation drops a line's closing hyphen,
    flat review keeps it): texts are compared by letters and digits only."""
    return re.sub(r"\W", "", text)


def expect_word(heard, word, what):
    if not word or letters(heard) != letters(word):
        raise CheckFailed("%s: expected %r, Orca said %r" % (what, word, heard))


def run(session):
    session.start()
    session.launch()

    # Start-up: the window title, then the first field.
    said = session.settle(quiet=2.0, timeout=30)
    expect(said, "Quorvane v1.15 frame", "Name text", what="start-up")

    # Each Tab stop of the main window, lists with their own label and value.
    expect(session.key("Tab"), "Birth month combo box", "January", what="month list")
    expect(session.key("Down"), "February", what="month changed by Down")
    expect(session.key("Tab"), "Birth day combo box", "1", what="day list")
    expect(session.key("Tab"), "Birth year combo box", "1900", what="year list")
    expect(session.key("Tab"), "Get My Career Astrology Reading push button", what="reading button")

    # The error alert for a missing name, then back to the name box.
    expect(session.key("Return"), "Please enter your name", what="missing name alert")
    expect(session.key("Return"), "Name text", what="back in the name box")

    # A reading for Ann, born in February 1900: Aquarius.
    session.type("Ann")
    said = session.chord("alt", "g")
    expect(said, "Career reading for Aquarius", "Back push button", what="reading announced")

    expect(session.key("Tab"), "Exit push button", what="Exit button")
    expect(session.key("Tab"), "Aquarius", what="sign")
    said = session.key("Tab")
    expect(said, "Your Career Profile", what="paragraph")
    paragraph = max(said, key=len)
    said = session.key("Down")
    line = said[-1].strip() if said else ""
    if not line or line not in paragraph or len(line) > len(paragraph) // 2:
        raise CheckFailed("paragraph line by Down: expected one line of the paragraph, Orca said: %s"
                          % said_text(said))

    # Flat review reads the paragraph as drawn: the line under the caret, the next one, then
    # that line word by word.
    current = last_said(session.key("KP_Up"))
    if not current or letters(current) != letters(line):
        raise CheckFailed("flat review of the current line: expected %r, Orca said %r" % (line, current))
    following = last_said(session.key("KP_Page_Up"))
    if not following or letters(current + following) not in letters(paragraph):
        raise CheckFailed("flat review of the next line: expected the line after %r, Orca said %r"
                          % (current, following))
    words = following.split()
    expect_word(last_said(session.key("KP_Begin")), words[0], what="flat review of the current word")
    expect_word(last_said(session.key("KP_Right")), words[1] if len(words) > 1 else "",
                what="flat review of the next word")

    said = session.key("Tab")
    expect(said, "Motivation", what="first trait line")
    expect_once(said, "Motivation", what="first trait line names its trait once")
    sentence = max(said, key=len)
    said = session.chord("ctrl", "Right")
    first_word = sentence.split()[1] if len(sentence.split()) > 1 else ""
    expect(said, first_word, what="trait line by word")

    # The report window and its box.
    session.chord("alt", "f")
    expect(session.key("p"), "Report", what="report box")
    session.key("Escape")

    # Leaving: the exit screen with its appeal, then each referral box by name.
    session.chord("alt", "f")
    said = session.key("x")
    expect(said, "Before you go: refer a friend", what="exit screen's appeal")
    expect(session.key("Tab"), "push button", what="forum button")
    expect(session.key("Tab"), "Your Name text", what="your name box")
    expect(session.key("Tab"), "Refer A Friend Now push button", what="referral button")
    expect(session.key("Tab"), "Your Email Address text", what="your address box")
    expect(session.key("space"), "Email Address Cannot Contain Space", what="space alert")
    expect(session.key("Return"), "Your Email Address text", what="your address box after the alert")
    expect(session.key("Tab"), "Friend's Email Address text", what="friend's address box")
    expect(session.key("Tab"), "Friend's Name text", what="friend's name box")

    session.chord("alt", "x")
    session.app.wait(20)


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    session = OrcaSession(sys.argv[1])
    try:
        run(session)
    except (CheckFailed, SessionError) as failure:
        session.keep = True
        print("FAIL: %s" % failure, file=sys.stderr)
        print("Logs kept in %s" % session.root, file=sys.stderr)
        return 1
    finally:
        session.stop()
    print("PASS: Orca spoke every checked point (%d utterances)" % len(session.heard))
    return 0


if __name__ == "__main__":
    sys.exit(main())
