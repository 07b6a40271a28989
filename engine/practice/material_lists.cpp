// The built-in practice material: common English words, most common first, and the
// abbreviations and phrases of an amateur radio contact.

#include <array>

#include "engine/practice/practice_material.h"

namespace blinkora {
namespace {

// drawFromList keeps only the words made of the learner's characters, and it weights them by their
// characters' tally, not by where they stand here. Moving a word within the list therefore does
// not change how often it comes up. The count in the array type must match the entries when words
// are added or removed, because too many entries fail to compile.
constexpr std::array<std::string_view, 324> kWords = {
    "the",      "of",       "and",     "to",      "a",      "in",      "is",       "you",
    "that",     "it",       "he",      "was",     "for",    "on",      "are",      "as",
    "with",     "his",      "they",    "i",       "at",     "be",      "this",     "have",
    "from",     "or",       "one",     "had",     "by",     "word",    "but",      "not",
    "what",     "all",      "were",    "we",      "when",   "your",    "can",      "said",
    "there",    "use",      "an",      "each",    "which",  "she",     "do",       "how",
    "their",    "if",       "will",    "up",      "other",  "about",   "out",      "many",
    "then",     "them",     "these",   "so",      "some",   "her",     "would",    "make",
    "like",     "him",      "into",    "time",    "has",    "look",    "two",      "more",
    "write",    "go",       "see",     "number",  "no",     "way",     "could",    "people",
    "my",       "than",     "first",   "water",   "been",   "call",    "who",      "oil",
    "its",      "now",      "find",    "long",    "down",   "day",     "did",      "get",
    "come",     "made",     "may",     "part",    "over",   "new",     "sound",    "take",
    "only",     "little",   "work",    "know",    "place",  "year",    "live",     "me",
    "back",     "give",     "most",    "very",    "after",  "thing",   "our",      "just",
    "name",     "good",     "man",     "think",   "say",    "great",   "where",    "help",
    "through",  "much",     "before",  "line",    "right",  "too",     "mean",     "old",
    "any",      "same",     "tell",    "boy",     "follow", "came",    "want",     "show",
    "also",     "around",   "form",    "three",   "small",  "set",     "put",      "end",
    "does",     "another",  "well",    "large",   "must",   "big",     "even",     "such",
    "because",  "turn",     "here",    "why",     "ask",    "went",    "men",      "read",
    "need",     "land",     "home",    "us",      "move",   "try",     "kind",     "hand",
    "picture",  "again",    "change",  "off",     "play",   "spell",   "air",      "away",
    "animal",   "house",    "point",   "page",    "letter", "mother",  "answer",   "found",
    "study",    "still",    "learn",   "should",  "world",  "high",    "every",    "near",
    "add",      "food",     "between", "own",     "below",  "country", "plant",    "last",
    "school",   "father",   "keep",    "tree",    "never",  "start",   "city",     "earth",
    "eye",      "light",    "head",    "under",   "story",  "saw",     "left",     "few",
    "while",    "along",    "might",   "close",   "open",   "seem",    "together", "next",
    "white",    "children", "begin",   "got",     "walk",   "example", "ease",     "paper",
    "group",    "always",   "music",   "those",   "both",   "mark",    "often",    "until",
    "mile",     "river",    "car",     "feet",    "care",   "second",  "book",     "carry",
    "took",     "science",  "eat",     "room",    "friend", "began",   "idea",     "fish",
    "mountain", "stop",     "once",    "base",    "hear",   "horse",   "cut",      "sure",
    "watch",    "color",    "face",    "wood",    "main",   "enough",  "plain",    "girl",
    "usual",    "young",    "ready",   "above",   "ever",   "red",     "list",     "though",
    "feel",     "talk",     "bird",    "soon",    "body",   "dog",     "family",   "direct",
    "pose",     "leave",    "song",    "measure", "door",   "black",   "short",    "class",
    "wind",     "question", "happen",  "ship",    "area",   "half",    "rock",     "order",
    "fire",     "south",    "problem", "piece",   "told",   "knew",    "pass",     "since",
    "top",      "whole",    "king",    "space",
};

// Entries with spaces ("rst 599", "cq cq cq") are split by appendGroups, so a single pick can add
// several groups to a run. madeOf ignores the spaces but needs every other character, so "qrz?"
// and "hw?" only come up once '?' is among the learned characters, and "rst 599" needs the digits
// as well.
constexpr std::array<std::string_view, 48> kPhrases = {
    "cq",  "de",  "rst 599", "5nn",      "qth",      "73",   "tu",  "ur",    "rst", "name",
    "op",  "hr",  "es",      "fb",       "om",       "yl",   "tnx", "pse",   "agn", "bk",
    "k",   "kn",  "sk",      "ar",       "qsl",      "qrz?", "qrm", "qrn",   "qsb", "qsy",
    "qrs", "qrq", "wx",      "rig",      "ant",      "pwr",  "gm",  "ga",    "ge",  "gn",
    "gl",  "cul", "hw?",     "cq cq cq", "73 es gl", "fer",  "rpt", "dr om",
};

}  // namespace

// The span refers to a namespace-scope constexpr array with static storage, so it stays valid for
// the whole program.
std::span<const std::string_view> commonWords() {
    return kWords;
}

// Like commonWords, this views static storage and never allocates.
std::span<const std::string_view> qsoPhrases() {
    return kPhrases;
}

}  // namespace blinkora
