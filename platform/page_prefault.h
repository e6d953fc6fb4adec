#pragma once
// Making fresh memory present ahead of its first writes, on a thread of its
// own. A thread that fills a large block of fresh memory (a file's
// paragraphs going into a document) otherwise stops once at every 4 KB page
// it touches first; with the pages made present meanwhile by another
// thread, it mostly finds them there. The contents are never changed, so the
// two may work on the same pages at once; a range given back to the system
// meanwhile is passed over.
#include <cstddef>

namespace nuvel::platform {

// Asks for the whole pages of [start, start + bytes) to be made present
// soon; returns at once.
// Nothing happens where the system cannot do it without writing.
void PrefaultAhead(void* start, std::size_t bytes);

// Waits until every range asked for so far is done (for tests).
void WaitForPrefaults();

}  // namespace nuvel::platform
