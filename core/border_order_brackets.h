#pragma once
// The turn between logical and storage order of a line that holds paired
// brackets. The Unicode bidirectional algorithm gives a pair of brackets the
// direction of what it encloses, or of the text before it (rule N0), so that
// "[abc] {def}" inside Hebrew shows as two English phrases, each in its
// brackets, in right-to-left order. Storage order is what the screen shows
// (an English document's cells left to right, a Hebrew document's right to
// left), and different lines can show alike: a Hebrew document shows
// "x (y)" and "(y) x" between Hebrew words the same way. Of such lines one
// is shown so, and the turn back gives it again; the others are shown with
// their words whole, and come back too.
#include <cstdint>
#include <span>

namespace nuvel {

// A line that holds paired brackets (in an English document, and Hebrew)
// turned from logical order into storage order, and back: each undoes the
// other. `places`, when not empty (it is then as long as the line), is
// moved as the bytes are. A line the algorithm shows as it shows another
// shows every word in its own direction instead (see the routines).
void BracketLineToStorage(bool englishDocument, std::span<uint8_t> line, std::span<uint32_t> places = {});
void BracketLineToLogical(bool englishDocument, std::span<uint8_t> line, std::span<uint32_t> places = {});

}  // namespace nuvel
