#pragma once
// Qt starts threads of its own and waits for them with no way out: the X
// connection's event reader, the session bus connection (asked for by the
// accessibility bridge), and its global pool, on whose threads it fills
// large areas. A thread the system refuses to start (a limit on the user's
// processes, a container's on its tasks, memory for its stack used up)
// leaves such a wait, and the program, hanging for ever. So the program asks
// first whether the system gives it that many threads, and ends with a word
// when it does not; and the pool gets its one thread before anything is
// painted and keeps it for the program's life, so that no paint asks the
// system for another.
namespace nuvel {

// Before the application is made: true when the system starts as many
// threads at once as Qt's own, a refusal that passes in a moment (another
// of the user's processes ending) waited out.
bool SystemGivesQtItsThreads();

// Before the first window: starts the pool's one thread and waits until it
// runs. False when the system refused it; the pool then counts a thread at
// work that never ends, which the end of the application would wait for.
bool KeepOnePaintThread();

}  // namespace nuvel
