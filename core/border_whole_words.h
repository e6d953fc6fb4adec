#pragma once
// A turn between logical and storage order that keeps every word whole and
// reading in its own direction, whatever the line holds: in a Hebrew
// document each stretch without Hebrew that holds a Latin letter is one
// left-to-right run from its first byte that is not a blank or other plain
// punctuation to its last (its brackets inside it), and in a stretch
// without Latin letters each number reads left to right and every other
// byte shows mirrored; in an English document each stretch without Latin
// letters that holds Hebrew is one right-to-left run, cut the same way, its
// numbers left to right and its other bytes mirrored. The runs are found
// from what a stretch holds, not from the order of its bytes, so the turn
// is its own inverse on every line.
//
// It shows less like the bidirectional algorithm than the border turn of
// core/border_order.h (brackets are not paired, a number beside a word
// joins its run); that turn takes it where its own display of a line could
// not come back.
#include <cstdint>
#include <span>

namespace nuvel::border {

// Turns `line` in place; `places`, when not null, moves with the bytes.
void TurnWordsWhole(bool englishDocument, std::span<uint8_t> line, uint32_t* places);

// Whether `line`, shown as it stands (storage order the same as logical),
// reads every word and number in its own direction: no two letters of the
// other script, and no two digits of one number in a Hebrew document, stand
// side by side.
bool ReadsRightAsItStands(bool englishDocument, std::span<const uint8_t> line);

}  // namespace nuvel::border
