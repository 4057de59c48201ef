// The situation help's six lines for each of the four waits of a game, in CP437.
#pragma once

// Each line is drawn as stored, trailing spaces included.
struct SituationHelpText {
    char lines[6][26];
};

// Row i is situation i: 0 before a deal, 1 hold selection, 2 double-up offer, 3 small/big guess.
constexpr int situationCount = 4;
// clang-format off
constexpr SituationHelpText situationHelpTexts[situationCount] = {
    {{"PANOS-n\x84pp\x84imest\x84  voit  ",
      "muuttaa panoksen  kokoa. ",
      "Jako-n\x84pp\x84imest\x84 saat uu-",
      "det kortit.              ",
      "VOITONMAKSU-n\x84pp\x84imest\x84  ",
      "voit lopettaa pelin.     "}},
    {{"VALITSE-n\x84pp\x84imill\x84 saat ",
      "haluamasi kortit pysym\x84\x84n",
      "n\x84yt\x94ss\x84.sinun pit\x84\x84 va- ",
      "lita ainakin yksi kortti.",
      "JAKO-n\x84pp\x84imell\x84  voit   ",
      "vaihtaa  uudet  kortit.  "}},
    {{"TUPLAUS-n\x84pp\x84imell\x84 voit ",
      "yritt\x84\x84  voittosumman    ",
      "tuplausta.               ",
      "VOITONMAKSU-n\x84pp\x84imell\x84  ",
      "saat voittosumman VOITOT-",
      "n\x84ytt\x94\x94n.                "}},
    {{"Arvaa onko kortin arvo   ",
      "1 - 6 vai 8 - 13.        ",
      "Paina PIENI- tai SUURI-  ",
      "n\x84pp\x84int\x84.  Jos arvaat   ",
      "v\x84\x84rin menet\x84t saamasi   ",
      "voittosumman.            "}},
};
// clang-format on

// Every line fills its field: 25 characters and the terminating zero.
constexpr bool situationLinesFit() {
    for (const SituationHelpText& s : situationHelpTexts)
        for (const char* line : s.lines)
            for (int i = 0; i < 26; ++i)
                if ((line[i] == '\0') != (i == 25)) return false;
    return true;
}
static_assert(situationLinesFit(), "a situation help line is not 25 characters");
