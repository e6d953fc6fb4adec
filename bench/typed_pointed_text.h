#pragma once
// Pointed Hebrew text as people type it, in Windows-1255, for the benchmark
// that opens it: real words (the first chapter of Genesis and everyday
// sentences, a few hundred different words), picked as running text picks
// them, the common ones often and the rest now and then, many with prefix
// letters or an ending of person and number, so that the text holds tens of
// thousands of different forms; commas and periods; CR LF line ends (the last line's too) after
// lines of 40 to 120 bytes. Each word's points are typed in one of the
// orders keyboards give: the dagesh and the shin or sin dot, which belong
// to the letter, before its vowel (or the dot before the dagesh), or the
// vowel first. Saved again, the points stand in Unicode's canonical order,
// so the file opens as changed. The same text without points is the same
// words with their points left out (and a hyphen for the maqaf).
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace nuvel::bench {

namespace typed_text_detail {

// Genesis 1:1-2:3 in part, and sentences of a reader for children: some
// three hundred words.
inline constexpr std::string_view kPassage =
    "בְּרֵאשִׁית בָּרָא אֱלֹהִים אֵת הַשָּׁמַיִם וְאֵת הָאָרֶץ "
    "וְהָאָרֶץ הָיְתָה תֹהוּ וָבֹהוּ וְחֹשֶׁךְ עַל־פְּנֵי תְהוֹם וְרוּחַ אֱלֹהִים מְרַחֶפֶת עַל־פְּנֵי הַמָּיִם "
    "וַיֹּאמֶר אֱלֹהִים יְהִי אוֹר וַיְהִי־אוֹר "
    "וַיַּרְא אֱלֹהִים אֶת־הָאוֹר כִּי־טוֹב וַיַּבְדֵּל אֱלֹהִים בֵּין הָאוֹר וּבֵין הַחֹשֶׁךְ "
    "וַיִּקְרָא אֱלֹהִים לָאוֹר יוֹם וְלַחֹשֶׁךְ קָרָא לָיְלָה וַיְהִי־עֶרֶב וַיְהִי־בֹקֶר יוֹם אֶחָד "
    "וַיֹּאמֶר אֱלֹהִים יְהִי רָקִיעַ בְּתוֹךְ הַמָּיִם וִיהִי מַבְדִּיל בֵּין מַיִם לָמָיִם "
    "וַיַּעַשׂ אֱלֹהִים אֶת־הָרָקִיעַ וַיַּבְדֵּל בֵּין הַמַּיִם אֲשֶׁר מִתַּחַת לָרָקִיעַ וּבֵין הַמַּיִם "
    "אֲשֶׁר מֵעַל לָרָקִיעַ וַיְהִי־כֵן "
    "וַיִּקְרָא אֱלֹהִים לָרָקִיעַ שָׁמָיִם וַיְהִי־עֶרֶב וַיְהִי־בֹקֶר יוֹם שֵׁנִי "
    "וַיֹּאמֶר אֱלֹהִים יִקָּווּ הַמַּיִם מִתַּחַת הַשָּׁמַיִם אֶל־מָקוֹם אֶחָד וְתֵרָאֶה הַיַּבָּשָׁה "
    "וַיִּקְרָא אֱלֹהִים לַיַּבָּשָׁה אֶרֶץ וּלְמִקְוֵה הַמַּיִם קָרָא יַמִּים "
    "וַיֹּאמֶר אֱלֹהִים תַּדְשֵׁא הָאָרֶץ דֶּשֶׁא עֵשֶׂב מַזְרִיעַ זֶרַע עֵץ פְּרִי עֹשֶׂה פְּרִי לְמִינוֹ "
    "אֲשֶׁר זַרְעוֹ־בוֹ עַל־הָאָרֶץ "
    "וַתּוֹצֵא הָאָרֶץ דֶּשֶׁא עֵשֶׂב מַזְרִיעַ זֶרַע לְמִינֵהוּ וְעֵץ עֹשֶׂה־פְּרִי "
    "וַיְהִי־עֶרֶב וַיְהִי־בֹקֶר יוֹם שְׁלִישִׁי "
    "וַיֹּאמֶר אֱלֹהִים יְהִי מְאֹרֹת בִּרְקִיעַ הַשָּׁמַיִם לְהַבְדִּיל בֵּין הַיּוֹם וּבֵין הַלָּיְלָה "
    "וְהָיוּ לְאֹתֹת וּלְמוֹעֲדִים וּלְיָמִים וְשָׁנִים "
    "וַיַּעַשׂ אֱלֹהִים אֶת־שְׁנֵי הַמְּאֹרֹת הַגְּדֹלִים אֶת־הַמָּאוֹר הַגָּדֹל לְמֶמְשֶׁלֶת הַיּוֹם "
    "וְאֶת־הַמָּאוֹר הַקָּטֹן לְמֶמְשֶׁלֶת הַלַּיְלָה וְאֵת הַכּוֹכָבִים "
    "וַיִּתֵּן אֹתָם אֱלֹהִים בִּרְקִיעַ הַשָּׁמָיִם לְהָאִיר עַל־הָאָרֶץ "
    "וְלִמְשֹׁל בַּיּוֹם וּבַלַּיְלָה "
    "וַיֹּאמֶר אֱלֹהִים יִשְׁרְצוּ הַמַּיִם שֶׁרֶץ נֶפֶשׁ חַיָּה וְעוֹף יְעוֹפֵף עַל־הָאָרֶץ "
    "וַיִּבְרָא אֱלֹהִים אֶת־הַתַּנִּינִם הַגְּדֹלִים וְאֵת כָּל־נֶפֶשׁ הַחַיָּה הָרֹמֶשֶׂת "
    "אֲשֶׁר שָׁרְצוּ הַמַּיִם לְמִינֵהֶם וְאֵת כָּל־עוֹף כָּנָף לְמִינֵהוּ "
    "וַיֹּאמֶר אֱלֹהִים נַעֲשֶׂה אָדָם בְּצַלְמֵנוּ כִּדְמוּתֵנוּ וְיִרְדּוּ בִדְגַת הַיָּם "
    "וּבְעוֹף הַשָּׁמַיִם וּבַבְּהֵמָה וּבְכָל־הָאָרֶץ וּבְכָל־הָרֶמֶשׂ הָרֹמֵשׂ עַל־הָאָרֶץ "
    "וַיִּבְרָא אֱלֹהִים אֶת־הָאָדָם בְּצַלְמוֹ בְּצֶלֶם אֱלֹהִים בָּרָא אֹתוֹ זָכָר וּנְקֵבָה בָּרָא אֹתָם "
    "וַיַּרְא אֱלֹהִים אֶת־כָּל־אֲשֶׁר עָשָׂה וְהִנֵּה־טוֹב מְאֹד יוֹם הַשִּׁשִּׁי "
    "וַיְכֻלּוּ הַשָּׁמַיִם וְהָאָרֶץ וְכָל־צְבָאָם "
    "וַיְכַל אֱלֹהִים בַּיּוֹם הַשְּׁבִיעִי מְלַאכְתּוֹ אֲשֶׁר עָשָׂה וַיִּשְׁבֹּת בַּיּוֹם הַשְּׁבִיעִי "
    "וַיְבָרֶךְ אֱלֹהִים אֶת־יוֹם הַשְּׁבִיעִי וַיְקַדֵּשׁ אֹתוֹ כִּי בוֹ שָׁבַת מִכָּל־מְלַאכְתּוֹ לַעֲשׂוֹת "
    "שָׁלוֹם לְכֻלָּם הַיּוֹם נִלְמַד עַל הַשֶּׁמֶשׁ וְעַל הַיָּרֵחַ "
    "הַיֶּלֶד הַקָּטָן הָלַךְ עִם אִמּוֹ לַגַּן הַגָּדוֹל "
    "בַּבֹּקֶר שָׁתִינוּ תֵּה חַם וְאָכַלְנוּ לֶחֶם עִם גְּבִינָה "
    "הַסֵּפֶר מוּנָח עַל הַשֻּׁלְחָן בַּחֶדֶר שֶׁל סָבָא "
    "הַמּוֹרָה כָּתְבָה מִלִּים חֲדָשׁוֹת עַל הַלּוּחַ "
    "אֲנַחְנוּ שָׁרִים שִׁירִים יָפִים בְּשַׁבָּת "
    "הַכֶּלֶב רָץ מַהֵר אַחֲרֵי הַכַּדּוּר הָאָדֹם "
    "סַבְתָּא אוֹפָה עוּגָה מְתוּקָה לִכְבוֹד הַחַג "
    "הַתַּלְמִידִים יָשְׁבוּ בַּכִּתָּה וְקָרְאוּ סִפּוּר יָשָׁן "
    "בַּחֹרֶף יוֹרֵד גֶּשֶׁם וּבַקַּיִץ חַם מְאֹד "
    "הָעִיר שֶׁלָּנוּ יָפָה וּשְׁקֵטָה בַּלַּיְלָה "
    "דָּנִי שָׂמֵחַ כִּי קִבֵּל מַתָּנָה לְיוֹם הַהֻלֶּדֶת שֶׁלּוֹ";

// Prefix letters with their vowels, as they join a word, alone and
// together.
inline constexpr std::array<std::string_view, 14> kPrefixes = {
    "וְ", "בְּ", "לְ", "כְּ", "מִ", "שֶׁ", "הַ", "וּבְ", "וְהַ", "שֶׁבְּ", "וּלְ", "מֵהַ", "כְּשֶׁ", "לְהַ"};
// Endings of person and number, each a syllable of its own.
inline constexpr std::array<std::string_view, 8> kSuffixes = {"נוּ", "כֶם", "הֶם", "תִּי", "תֶּם", "ךָ", "הוּ", "נָה"};

// A word that takes a prefix: none of its own (it starts with none of the
// prefix letters) and no maqaf.
inline bool TakesPrefix(const std::string& word) {
  const auto first = static_cast<uint8_t>(word[0]);
  for (const uint8_t b : {0xE1, 0xE4, 0xE5, 0xEB, 0xEC, 0xEE, 0xF9}) {
    if (first == b) return false;
  }
  return word.find(static_cast<char>(0xCE)) == std::string::npos;
}

// `word` with an ending: a final letter takes its form within a word.
inline std::string WithSuffix(std::string word, std::string_view suffix) {
  std::size_t last = word.size();
  while (last > 0 && static_cast<uint8_t>(word[last - 1]) < 0xE0) --last;
  if (last > 0) {
    char& letter = word[last - 1];
    switch (static_cast<uint8_t>(letter)) {
      case 0xEA: case 0xED: case 0xEF: case 0xF3: case 0xF5:
        letter = static_cast<char>(static_cast<uint8_t>(letter) + 1);
        break;
      default:
        break;
    }
  }
  return word + std::string(suffix);
}

// A Hebrew character of two UTF-8 bytes as its Windows-1255 byte.
inline uint8_t ByteOf(unsigned cp) {
  if (cp >= 0x05D0 && cp <= 0x05EA) return static_cast<uint8_t>(0xE0 + (cp - 0x05D0));
  if (cp >= 0x05B0 && cp <= 0x05C3) return static_cast<uint8_t>(0xC0 + (cp - 0x05B0));
  return '?';
}

// The Windows-1255 bytes of UTF-8 text of Hebrew letters and points.
inline std::string Windows1255Of(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<uint8_t>(utf8[i]);
    if (b < 0x80) {
      out += static_cast<char>(b);
      ++i;
      continue;
    }
    const unsigned cp = ((b & 0x1Fu) << 6) | (static_cast<uint8_t>(utf8[i + 1]) & 0x3Fu);
    out += static_cast<char>(ByteOf(cp));
    i += 2;
  }
  return out;
}

// Maqaf: a mark of the text that no letter takes.
constexpr uint8_t kMaqaf = 0xCE;
inline bool IsPointByte(uint8_t b) { return b >= 0xC0 && b <= 0xD2 && b != kMaqaf; }

// Unicode's order of the points of one letter: vowels, dagesh, shin dot,
// sin dot.
inline int CanonicalRank(uint8_t b) {
  switch (b) {
    case 0xCC: return 1;
    case 0xD1: return 2;
    case 0xD2: return 3;
    default: return 0;
  }
}

// How a word's points are typed.
enum class Habit { DageshAndDotFirst, DotFirst, VowelFirst };

inline int TypedRank(uint8_t b, Habit habit) {
  const bool dot = b == 0xD1 || b == 0xD2;
  switch (habit) {
    case Habit::DageshAndDotFirst: return b == 0xCC ? 0 : dot ? 1 : 2;
    case Habit::DotFirst: return dot ? 0 : b == 0xCC ? 1 : 2;
    case Habit::VowelFirst: return CanonicalRank(b);
  }
  return 0;
}

// `word` (Windows-1255) with each letter's points typed by `habit`.
inline std::string Typed(std::string word, Habit habit) {
  for (std::size_t i = 0; i < word.size();) {
    std::size_t end = i;
    while (end < word.size() && IsPointByte(static_cast<uint8_t>(word[end]))) ++end;
    if (end == i) {
      ++i;
      continue;
    }
    // The points as a text in canonical order has them, then as typed.
    const auto from = word.begin() + static_cast<std::ptrdiff_t>(i);
    const auto to = word.begin() + static_cast<std::ptrdiff_t>(end);
    std::stable_sort(from, to, [](char a, char b) {
      return CanonicalRank(static_cast<uint8_t>(a)) < CanonicalRank(static_cast<uint8_t>(b));
    });
    std::stable_sort(from, to, [habit](char a, char b) {
      return TypedRank(static_cast<uint8_t>(a), habit) < TypedRank(static_cast<uint8_t>(b), habit);
    });
    i = end;
  }
  return word;
}

// The word as text without points has it: the maqaf, a mark of pointed
// text, written as a hyphen.
inline std::string WithoutPoints(const std::string& word) {
  std::string out;
  for (const char c : word) {
    if (static_cast<uint8_t>(c) == kMaqaf) {
      out += '-';
    } else if (!IsPointByte(static_cast<uint8_t>(c))) {
      out += c;
    }
  }
  return out;
}

}  // namespace typed_text_detail

// About `bytes` bytes of the text (whole lines), with or without points;
// the same words in the same order either way.
inline std::string MakeTypedPointedText(std::size_t bytes, bool points) {
  using namespace typed_text_detail;
  std::vector<std::string> words;
  for (std::size_t i = 0; i < kPassage.size();) {
    std::size_t end = kPassage.find(' ', i);
    if (end == std::string_view::npos) end = kPassage.size();
    const std::string word = Windows1255Of(kPassage.substr(i, end - i));
    if (std::find(words.begin(), words.end(), word) == words.end()) words.push_back(word);
    i = end + 1;
  }
  std::vector<std::string> prefixes, suffixes;
  for (const std::string_view p : kPrefixes) prefixes.push_back(Windows1255Of(p));
  for (const std::string_view p : kSuffixes) suffixes.push_back(Windows1255Of(p));
  // The words from one sequence, the line lengths from another, so that the
  // text without points has the same words.
  std::mt19937 random(5786);
  std::mt19937 lines(1255);
  // Words by rank, as running text picks them: the n-th in proportion to
  // 1/(n + 5).
  std::shuffle(words.begin(), words.end(), random);
  std::vector<double> weights;
  for (std::size_t n = 1; n <= words.size(); ++n) weights.push_back(1.0 / static_cast<double>(n + 5));
  std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
  std::string text;
  text.reserve(bytes + 256);
  std::size_t lineStart = 0;
  std::size_t lineLength = 40 + lines() % 81;
  while (text.size() < bytes) {
    std::string word = words[pick(random)];
    // Some tens of thousands of forms in all, as running text has.
    if (random() % 5 < 2 && TakesPrefix(word)) word = prefixes[random() % prefixes.size()] + word;
    if (random() % 4 == 0 && word.find(static_cast<char>(0xCE)) == std::string::npos) {
      word = WithSuffix(word, suffixes[random() % suffixes.size()]);
    }
    const unsigned habit = random() % 20;
    word = Typed(word, habit < 9 ? Habit::DageshAndDotFirst : habit < 13 ? Habit::DotFirst : Habit::VowelFirst);
    text += points ? word : WithoutPoints(word);
    const unsigned mark = random() % 12;
    if (mark == 0) text += ',';
    if (mark == 1) text += '.';
    if (text.size() - lineStart >= lineLength) {
      text += "\r\n";
      lineStart = text.size();
      lineLength = 40 + lines() % 81;
    } else {
      text += ' ';
    }
  }
  // The last line ends as the others do.
  if (text.back() == ' ') text.replace(text.size() - 1, 1, "\r\n");
  return text;
}

// What share of a Windows-1255 text's letters carry points, and of those
// how many have them out of Unicode's canonical order.
struct PointedShare {
  double pointed = 0;
  double typedOrder = 0;
};

inline PointedShare SharesOfPoints(const std::string& text) {
  using namespace typed_text_detail;
  std::size_t letters = 0, pointed = 0, typed = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<uint8_t>(text[i]);
    if (b < 0xE0 || b > 0xFA) continue;
    ++letters;
    std::size_t end = i + 1;
    while (end < text.size() && IsPointByte(static_cast<uint8_t>(text[end]))) ++end;
    if (end == i + 1) continue;
    ++pointed;
    for (std::size_t k = i + 2; k < end; ++k) {
      if (CanonicalRank(static_cast<uint8_t>(text[k])) < CanonicalRank(static_cast<uint8_t>(text[k - 1]))) {
        ++typed;
        break;
      }
    }
  }
  PointedShare s;
  if (letters > 0) s.pointed = static_cast<double>(pointed) / static_cast<double>(letters);
  if (pointed > 0) s.typedOrder = static_cast<double>(typed) / static_cast<double>(pointed);
  return s;
}

}  // namespace nuvel::bench
